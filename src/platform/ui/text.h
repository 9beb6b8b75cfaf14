// A text widget: one run of text drawn inside its rect.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
    COMPONENT(Text)
public:
    // Labels do not take pointer hits by default: a label over a button must not swallow the
    // tap meant for the button beneath.
    Text() {
        color = Color{0.2f, 0.2f, 0.2f, 1.0f};
        raycastTarget = false;
    }

    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

}  // namespace engine
