// Where each character of a text widget goes: lines broken at spaces to fit the widget's
// width (a word longer than the width is broken where it must), explicit line breaks kept,
// each line placed by the widget's alignment. Units are those of the font's metrics (the
// renderer uses framebuffer pixels so glyphs land on whole pixels).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace engine::render {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t c) const = 0;
    virtual float Kerning(char32_t left, char32_t right) const { return 0.0f; }
    virtual float LineHeight() const = 0;  // baseline to baseline
    virtual float Ascent() const = 0;      // top of a line to its baseline
};

struct PlacedGlyph {
    char32_t c = 0;
    Vec2 pen{0.0f};  // x of the glyph's origin and y of its baseline, from the box's top left
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks left out
    int lines = 0;
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // lines x line height
};

// `box` is the widget's size; alignment places the block of lines inside it (a block taller
// than the box overflows evenly above and below when centred, as labels do).
TextLayout LayoutText(std::u32string_view text, const FontMetrics& font, Vec2 box, TextAnchor alignment);

// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

}  // namespace engine::render
