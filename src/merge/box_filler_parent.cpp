#include "merge/box_filler_parent.h"

#include "platform/core/reflection.h"

// No fields: the type is what heroes look for.
REFLECT(BoxFillerParent) {}
