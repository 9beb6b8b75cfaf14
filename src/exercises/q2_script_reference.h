// Marks the object that Q2Script looks for and renames.
#pragma once

#include "platform/core/component.h"

class Q2ScriptReference : public engine::Component {
    COMPONENT(Q2ScriptReference)
};
