/*
 * Holds the base destructor body that concrete strategies' destructors call.
 */
#include "exercises/i_strategy.h"

IStrategy::~IStrategy() = default;
