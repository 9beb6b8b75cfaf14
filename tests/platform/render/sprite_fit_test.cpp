/*
 * Checks how a world-space marker is fitted to the screen: capped in height, and lifted when it
 * would cover the crosshair. Each case runs FitSprite with a cap of 44 units and a clearance of
 * 30, then projects the result again to measure it on a screen 720 units high.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/sprite_fit.h"

namespace {

using engine::render::FitSprite;

// A camera at the origin looking along +z, 60 degrees high, as the level's camera sees.
struct View {
    glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
    glm::mat4 viewProj = proj * glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // Screen units one world unit covers at depth 1: 1 / tan 30° = 1.732, times half the height of
    // 360, is about 623.5.
    float unitsPerWorldAtOne = proj[1][1] * 360.0f;
};

TEST(SpriteFit, AMarkerKeepsAReadableSizeAndLeavesTheCrosshairFree) {
    const View v;
    const glm::vec2 half(0.25f, 0.25f);  // a half-metre marker
    struct Case {
        const char* what;
        glm::vec3 at;
        // A negative value stands for any scale below 1.
        float expectScale;  // 1 when untouched
        bool lifted;
    };
    const Case cases[] = {
        {"far off to the side: as it is", {6.0f, 2.0f, 20.0f}, 1.0f, false},
        {"close and to the side: shrunk to the cap, not moved", {0.6f, 0.0f, 1.0f}, -1.0f, false},
        {"in the middle of the view: lifted above the crosshair", {0.0f, 0.0f, 8.0f}, 1.0f, true},
        {"well above the middle: left alone", {0.0f, 3.0f, 8.0f}, 1.0f, false},
    };
    for (const Case& c : cases) {
        const auto fit = FitSprite(c.at, half, c.at.z, v.viewProj, {0, 1, 0}, v.unitsPerWorldAtOne, 44.0f, 30.0f);
        // Size falls with depth: the half-unit marker is 0.5 * 623.5 / 8 = 39 units tall at depth
        // 8, under the cap, but 312 at depth 1.
        const float tall = 2.0f * half.y * fit.scale * v.unitsPerWorldAtOne / c.at.z;
        EXPECT_LE(tall, 44.0f + 1e-3f) << c.what;
        if (c.expectScale > 0.0f)
            EXPECT_FLOAT_EQ(fit.scale, c.expectScale) << c.what;
        else
            EXPECT_LT(fit.scale, 1.0f) << c.what;
        EXPECT_EQ(fit.centre.y > c.at.y + 1e-4f, c.lifted) << c.what;
        if (c.lifted) {
            // Its bottom edge now ends at least 30 units above the screen centre.
            const glm::vec4 clip = v.viewProj * glm::vec4(fit.centre, 1.0f);
            // Clip space has y up and the screen has y down from the top, so the centre is at 360
            // and smaller values are higher.
            const float y = (1.0f - clip.y / clip.w) * 360.0f;
            EXPECT_LE(y + tall * 0.5f, 360.0f - 30.0f + 0.05f) << c.what;
        }
    }
}

}  // namespace
