/*
 * Registers the marker component, which has no fields or operations to expose.
 */
#include "exercises/q2_script_reference.h"

#include "platform/core/reflection.h"

REFLECT(Q2ScriptReference) { (void)r; }
