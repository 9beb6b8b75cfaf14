/*
 * Holds the base destructor body that concrete states' destructors call.
 */
#include "exercises/i_state.h"

IState::~IState() = default;
