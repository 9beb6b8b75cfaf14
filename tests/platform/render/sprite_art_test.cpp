/*
 * Checks the drawn sprite pictures pixel by pixel, and the countdown text and close button of the
 * ad overlay. The picture tests ask SpriteArt::Draw for a name and then read alpha from the
 * result, since coverage, rounded corners and the direction of an arrow all show there. The
 * overlay tests fill in a view by hand and need no drawing.
 */
#include <gtest/gtest.h>

#include "platform/render/ad_overlay_view.h"
#include "platform/render/sprite_art.h"

namespace {

using namespace engine;
using namespace engine::render;

size_t Opaque(const Picture& p) {
    size_t n = 0;
    // Starts at 3 and steps by 4 to visit the alpha bytes alone; more than half opaque counts as
    // covered.
    for (size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] > 128;
    return n;
}

TEST(SpriteArt, EveryNamedPictureIsDrawnPremultiplied) {
    for (const std::string& name : SpriteArt::Names()) {
        const auto pic = SpriteArt::Draw(name);
        ASSERT_TRUE(pic.has_value()) << name;
        ASSERT_FALSE(pic->empty()) << name;
        ASSERT_EQ(pic->rgba.size(), static_cast<size_t>(pic->width) * pic->height * 4) << name;
        EXPECT_GT(Opaque(*pic), static_cast<size_t>(pic->width * pic->height) / 50) << name << " shows something";
        // Gathered into one flag so that a bad picture reports one failure instead of one for each
        // pixel.
        bool premultiplied = true;
        for (size_t i = 0; i < pic->rgba.size(); i += 4)
            for (int k = 0; k < 3; ++k) premultiplied = premultiplied && pic->rgba[i + k] <= pic->rgba[i + 3];
        EXPECT_TRUE(premultiplied) << name << ": colour above its alpha blends as a halo";
    }
}

TEST(SpriteArt, NumberedFamiliesAndUnknownNames) {
    // The game's numbered pictures (guns, characters) are the game's to register.
    for (const char* name : {"gun_0", "character_0", "boss_", "boss_x", "nothing", "", "boss_-1"})
        EXPECT_FALSE(SpriteArt::Draw(name).has_value()) << name;
    EXPECT_TRUE(SpriteArt::Draw("boss_17").has_value()) << "any boss number has a portrait";
    EXPECT_TRUE(SpriteArt::Draw("boss").has_value());

    const Picture fallback = SpriteArt::RoundedRect();
    EXPECT_EQ(fallback.at(0, 0)[3], 0) << "rounded corners";
    EXPECT_EQ(fallback.at(fallback.width / 2, fallback.height / 2)[3], 255);

    SpriteArt::Register("test_square", [] {
        Picture p;
        p.width = p.height = 2;
        // Two by two pixels of four bytes make 16, all opaque white.
        p.rgba.assign(16, 255);
        return p;
    });
    EXPECT_EQ(SpriteArt::Draw("test_square")->width, 2);
    EXPECT_EQ(SpriteArt::Draw("icon_test_square")->width, 2) << "an icon draws its picture";
}

// The head of an arrow is wider than its shaft: the wide end is the way it points.
TEST(SpriteArt, ArrowsPointTheWayTheirNamesSay) {
    struct Case {
        const char* name;
        Vec2 head, tail;  // unit picture points on the arrow's axis, by the head's base and the tail
    };
    const Case cases[] = {{"arrow_right", {.62f, .5f}, {.2f, .5f}},
                          {"arrow_left", {.38f, .5f}, {.8f, .5f}},
                          {"arrow_up", {.5f, .38f}, {.5f, .8f}},
                          {"arrow_down", {.5f, .62f}, {.5f, .2f}}};
    for (const Case& c : cases) {
        const Picture p = *SpriteArt::Draw(c.name);
        // The vertical arrows keep x at exactly .5f, the same literal, so comparing floats for
        // equality is sound here.
        const bool vertical = c.head.x == .5f;
        auto span = [&](Vec2 at) {  // opaque pixels across the axis there
            int n = 0;
            // The width serves as the count along both axes, so the arrow pictures have to be
            // square.
            for (int i = 0; i < p.width; ++i) {
                const int x = vertical ? i : static_cast<int>(at.x * p.width);
                const int y = vertical ? static_cast<int>(at.y * p.height) : i;
                n += p.at(x, y)[3] > 128;
            }
            return n;
        };
        // Ten pixels of margin keep soft edges from deciding the result. An arrow drawn backwards
        // would have its thin shaft at the head point and fail.
        EXPECT_GT(span(c.head), span(c.tail) + 10) << c.name;
    }
}

TEST(AdOverlayView, CountdownAndCloseButton) {
    struct Case {
        bool rewarded;
        double left;
        const char* text;
    };
    // Seconds are rounded up, so 2.3 reads as 3 and 0.4 as 1, and a running ad never shows 0.
    // Zero, negative and NaN times read as over.
    for (const Case& c :
         {Case{true, 2.3, "Reward in 3 s"}, Case{true, 0.0, "Reward earned"}, Case{false, 0.4, "Ad ends in 1 s"},
          Case{false, -1.0, "Ad finished"}, Case{false, NAN, "Ad finished"}}) {
        AdOverlayView v;
        v.rewarded = c.rewarded;
        v.secondsLeft = c.left;
        EXPECT_EQ(AdCountdownText(v), c.text);
    }
    AdOverlayView v;
    const Rect r = v.closeButton;
    EXPECT_TRUE(AdCloseHit(v, r.center()));
    EXPECT_TRUE(AdCloseHit(v, {r.x - 5, r.y - 5})) << "a finger a little off still closes";
    EXPECT_FALSE(AdCloseHit(v, {640, 360}));
    // The margin around the button has a limit: 5 units off still hits, 40 units off at the same
    // height does not.
    EXPECT_FALSE(AdCloseHit(v, {r.x - 40, r.center().y}));
}

}  // namespace
