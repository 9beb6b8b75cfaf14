/*
 * Turns UTF-8 into code points and places them as glyphs in a box. Layout first breaks the text
 * into index ranges with measured widths, then uses those widths and the line count to align each
 * line, and finally walks each range to emit glyph positions. Measuring and placing must add up
 * advances and kerning in the same way, or aligned lines would miss their edge.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

namespace engine::render {
namespace {

struct Line {
    size_t begin = 0, end = 0;  // [begin, end) of the text, trailing spaces excluded
    float width = 0.0f;
};

float RunWidth(std::u32string_view t, size_t b, size_t e, const FontMetrics& f) {
    float w = 0.0f;
    for (size_t i = b; i < e; ++i) {
        w += f.Advance(t[i]);
        if (i + 1 < e) w += f.Kerning(t[i], t[i + 1]);
    }
    return w;
}

// Returns at least one line: empty text, an empty paragraph and a trailing newline each give an
// empty line, which still takes up height.
std::vector<Line> BreakLines(std::u32string_view t, const FontMetrics& f, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start <= t.size()) {
        size_t hardEnd = t.find(U'\n', start);
        if (hardEnd == std::u32string_view::npos) hardEnd = t.size();
        // Break the paragraph [start, hardEnd) into lines that fit.
        size_t b = start;
        do {
            size_t e = b, lastSpace = std::u32string_view::npos;
            float w = 0.0f;
            while (e < hardEnd) {
                const float add = f.Advance(t[e]) + (e > b ? f.Kerning(t[e - 1], t[e]) : 0.0f);
                // Spaces may overrun the width because they are trimmed later. Requiring e > b
                // puts at least one character on a line, so a glyph wider than the box can't stall
                // the loop.
                if (t[e] != U' ' && w + add > maxWidth && e > b) break;
                if (t[e] == U' ') lastSpace = e;
                w += add;
                ++e;
            }
            size_t next = e;
            // With advances of 10, no kerning and width 40, "ab cde" stops at d; the line goes
            // back to the space and keeps "ab", and the next starts at c. Without such a space the
            // word is split at e.
            if (e < hardEnd && lastSpace != std::u32string_view::npos && lastSpace > b) {
                e = lastSpace;  // break at the last space that fit
                next = lastSpace + 1;
            }
            size_t trimmed = e;
            while (trimmed > b && t[trimmed - 1] == U' ') --trimmed;
            // Measured again because w may include trailing spaces and the part of a word moved to
            // the next line.
            lines.push_back({b, trimmed, RunWidth(t, b, trimmed, f)});
            while (next < hardEnd && t[next] == U' ') ++next;  // a wrapped line starts at a word
            b = next;
        } while (b < hardEnd);
        start = hardEnd + 1;
    }
    return lines;
}

}  // namespace

TextLayout LayoutText(std::u32string_view t, const FontMetrics& f, Vec2 box, TextAnchor a) {
    TextLayout out;
    // A box without width turns wrapping off; at box.x 0, centred lines then straddle x = 0.
    const float maxWidth = box.x > 0.0f ? box.x : 1e30f;
    const std::vector<Line> lines = BreakLines(t, f, maxWidth);
    out.lines = static_cast<int>(lines.size());
    out.height = f.LineHeight() * static_cast<float>(lines.size());
    for (const Line& l : lines) out.width = std::max(out.width, l.width);

    // Relies on TextAnchor listing its values row by row, three to a row.
    const int col = static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
    float top = 0.0f;
    // Text taller than the box spills out: height 50 in a box of 30 gives top -10 here.
    if (row == 1)
        top = (box.y - out.height) * 0.5f;
    else if (row == 2)
        top = box.y - out.height;

    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        float x = 0.0f;
        if (col == 1)
            x = (box.x - l.width) * 0.5f;
        else if (col == 2)
            x = box.x - l.width;
        const float baseline = top + f.LineHeight() * static_cast<float>(n) + f.Ascent();
        for (size_t i = l.begin; i < l.end; ++i) {
            if (t[i] != U' ') out.glyphs.push_back({t[i], {x, baseline}});
            x += f.Advance(t[i]);
            if (i + 1 < l.end) x += f.Kerning(t[i], t[i + 1]);
        }
    }
    return out;
}

// The lead byte gives the sequence length and top bits, and each continuation byte adds six more:
// E2 82 AC becomes 0x2, 0x82, then 0x20AC.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so E2 41 gives U+FFFD and then still decodes the A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine::render
