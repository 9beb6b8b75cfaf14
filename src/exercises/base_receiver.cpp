/*
 * Holds the base destructor body that concrete receivers' destructors call.
 */
#include "exercises/base_receiver.h"

BaseReceiver::~BaseReceiver() = default;
