/*
 * Holds the base destructor body that concrete observers' destructors call.
 */
#include "exercises/i_observer.h"

IObserver::~IObserver() = default;
