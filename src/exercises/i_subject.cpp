/*
 * Holds the base destructor body that concrete subjects' destructors call.
 */
#include "exercises/i_subject.h"

ISubject::~ISubject() = default;
