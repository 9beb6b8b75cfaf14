// Base of the widgets that draw something (texts and images): a tint and whether the widget
// takes pointer hits.
#pragma once

#include "platform/core/component.h"
#include "platform/core/renderers.h"

namespace engine {

class Graphic : public Component {
public:
    Color color;                // RGBA, 0..1
    bool raycastTarget = true;  // takes pointer hits (and so blocks what lies beneath)
};

}  // namespace engine
