// Marks the object whose first 15 children are the merge board's cells, in board order.
#pragma once

#include "platform/core/component.h"

class BoxFillerParent : public engine::Component {
    COMPONENT(BoxFillerParent)
public:
    static constexpr int kCellCount = 15;
};
