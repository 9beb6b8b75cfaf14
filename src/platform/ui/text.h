// A text widget: one run of text drawn inside its rect.
#pragma once

#include <algorithm>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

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
    // Canvas units kept clear inside the rect's left and right edges: the text wraps and
    // aligns within them, so a box that grows and shrinks with the screen never has a line
    // that runs to its very edge.
    float padding = 0.0f;

    // The box the lines are laid out in: the rect `r` less the padding at each side.
    Rect LineBox(const Rect& r) const {
        const float inset = std::min(padding, r.width * 0.5f);
        return {r.x + inset, r.y, r.width - 2.0f * inset, r.height};
    }
};

}  // namespace engine
