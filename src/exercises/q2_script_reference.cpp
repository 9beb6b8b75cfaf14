#include "exercises/q2_script_reference.h"
