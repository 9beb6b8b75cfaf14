#include <gtest/gtest.h>

#include "platform/render/text_layout.h"

namespace {

using namespace engine;
using namespace engine::render;

// Every character 10 wide, lines 20 apart with the baseline 15 below a line's top.
class Mono : public FontMetrics {
public:
    float Advance(char32_t) const override { return 10; }
    float LineHeight() const override { return 20; }
    float Ascent() const override { return 15; }
};

std::u32string U(const char* s) { return DecodeUtf8(s); }

// The text of each line, rebuilt from where the glyphs landed.
std::vector<std::string> Lines(const TextLayout& t) {
    std::vector<std::string> out;
    float baseline = -1e9f;
    for (const PlacedGlyph& g : t.glyphs) {
        if (g.pen.y != baseline) {
            out.emplace_back();
            baseline = g.pen.y;
        }
        out.back() += static_cast<char>(g.c);
    }
    return out;
}

TEST(TextLayout, BreaksAtSpacesToFitTheWidth) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Kill the boss", 200, {"Killtheboss"}},     // fits on one line
        {"Kill the boss", 85, {"Killthe", "boss"}},  // "Kill the" is 80 wide
        {"Kill the boss", 40, {"Kill", "the", "boss"}},
        {"Watch video\nto double", 500, {"Watchvideo", "todouble"}},  // line breaks are kept
        {"AAAAAAAAAA", 35, {"AAA", "AAA", "AAA", "A"}},               // a word too long is cut
        {"a    b", 30, {"a", "b"}},                                   // spaces at a break vanish
    };
    Mono f;
    for (const Case& c : cases)
        EXPECT_EQ(Lines(LayoutText(U(c.text), f, {c.width, 100}, TextAnchor::UpperLeft)), c.lines) << c.text;
    EXPECT_EQ(LayoutText(U("a\n\nb"), f, {100, 100}, TextAnchor::UpperLeft).lines, 3) << "an empty line still counts";
    EXPECT_EQ(LayoutText(U(""), f, {100, 100}, TextAnchor::UpperLeft).glyphs.size(), 0u);
}

TEST(TextLayout, AlignmentPlacesLinesInsideTheBox) {
    Mono f;
    const Vec2 box(100, 60);
    struct Case {
        TextAnchor a;
        float x, baseline;  // of the first glyph of "abcd" (40 wide, 20 tall)
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 15},  {TextAnchor::UpperCenter, 30, 15},  {TextAnchor::UpperRight, 60, 15},
        {TextAnchor::MiddleLeft, 0, 35}, {TextAnchor::MiddleCenter, 30, 35}, {TextAnchor::LowerRight, 60, 55},
    };
    for (const Case& c : cases) {
        const TextLayout t = LayoutText(U("abcd"), f, box, c.a);
        ASSERT_EQ(t.glyphs.size(), 4u);
        EXPECT_FLOAT_EQ(t.glyphs[0].pen.x, c.x) << static_cast<int>(c.a);
        EXPECT_FLOAT_EQ(t.glyphs[0].pen.y, c.baseline) << static_cast<int>(c.a);
        EXPECT_FLOAT_EQ(t.glyphs[3].pen.x, c.x + 30);
    }
    // Each line of a block is aligned on its own.
    const TextLayout two = LayoutText(U("abcd\nab"), f, box, TextAnchor::MiddleRight);
    EXPECT_FLOAT_EQ(two.glyphs[4].pen.x, 80);
    EXPECT_FLOAT_EQ(two.glyphs[0].pen.y, 25);
    EXPECT_FLOAT_EQ(two.glyphs[4].pen.y, 45);
}

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              (std::u32string{0xFFFD, U'b'}));
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), (std::u32string{0xFFFD, 0xFFFD})) << "cut short at the end";
    EXPECT_EQ(DecodeUtf8("\xC3(x"), (std::u32string{0xFFFD, U'(', U'x'}));
}

}  // namespace
