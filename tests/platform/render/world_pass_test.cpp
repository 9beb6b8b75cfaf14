// What the world pass puts on screen: the sky only where nothing solid is, see-through shapes
// blended over whatever lies behind them, the sky included, and the view of the deepest camera.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/renderers.h"
#include "platform/render/offscreen_renderer.h"
#include "support/leak_check_pause.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;
using Rgb = std::array<int, 3>;

constexpr int kWidth = 320, kHeight = 180;

class WorldPassTest : public ::testing::Test {
protected:
    // Runs before each test, which thus gets its own renderer. A failed ASSERT here keeps the test
    // body from running, so Capture never meets a null renderer_.
    void SetUp() override {
        std::string error;
        testing_support::LeakCheckPause gl;
        renderer_ = engine::render::OffscreenRenderer::Create(&error);
        ASSERT_TRUE(renderer_) << "no off-screen renderer: " << error;
    }

    // Draws the world into a fresh buffer, three bytes a pixel. EXPECT is used because ASSERT can
    // only return from a void function; after a failure the tests go on with whatever the buffer
    // holds.
    std::vector<uint8_t> Capture(const engine::World& w) {
        testing_support::LeakCheckPause gl;
        std::vector<uint8_t> rgb;
        std::string error;
        EXPECT_TRUE(renderer_->Capture(w, kWidth, kHeight, &rgb, &error)) << error;
        return rgb;
    }

    // The pixel where `camera` sees `world` (rows top first).
    static Rgb At(const std::vector<uint8_t>& rgb, const engine::Camera& camera, const Vec3& world) {
        const Vec3 v = camera.WorldToViewportPoint(world);
        // Viewport coordinates run from 0 to 1 with y up, so y is flipped for rows stored top
        // first. The middle (0.5, 0.5) becomes pixel (160, 90) and byte (90 * 320 + 160) * 3 =
        // 86880. The point must lie inside the view, as the index is not checked.
        const int x = static_cast<int>(v.x * kWidth), y = static_cast<int>((1.0f - v.y) * kHeight);
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }

    static engine::Camera* AddCamera(engine::World& w, const char* name, Vec3 at, Vec3 euler, float depth) {
        engine::GameObject* o = w.CreateObject(name);
        o->transform.SetPosition(at);
        o->transform.SetEulerAngles(euler);
        auto* camera = o->AddComponent<engine::Camera>();
        camera->depth = depth;
        return camera;
    }

    static void AddBox(engine::World& w, Vec3 at, float size, engine::Color color) {
        engine::GameObject* o = w.CreateObject("Box");
        o->transform.SetPosition(at);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->size = Vec3(size);
        r->material.color = color;
        r->material.unlit = true;  // its colour on screen is its own
    }

    std::unique_ptr<engine::render::OffscreenRenderer> renderer_;
};

// Compares channel by channel, so a failure names the whole colour even when one channel is off.
void ExpectNear(const Rgb& got, const Rgb& want, int tolerance, const char* what) {
    for (int c = 0; c < 3; ++c)
        EXPECT_LE(std::abs(got[c] - want[c]), tolerance)
            << what << ": (" << got[0] << "," << got[1] << "," << got[2] << ") against (" << want[0] << "," << want[1]
            << "," << want[2] << ")";
}

TEST_F(WorldPassTest, TheSkyFillsWhatNothingSolidCoversAndShowsThroughWhatIsSeeThrough) {
    const Vec3 solid(0, 0, 0), clear(3, 1, 0), open(-4, 2.5f, 0);
    testing_support::TestWorld sky;
    // This camera also serves to find pixels in the second shot, which works because both worlds
    // place theirs alike. Change one pose and the other must follow.
    engine::Camera* camera = AddCamera(sky, "Camera", Vec3(0, 0, -6), Vec3(0), 0);
    const std::vector<uint8_t> skyOnly = Capture(sky);

    testing_support::TestWorld scene;
    AddCamera(scene, "Camera", Vec3(0, 0, -6), Vec3(0), 0);
    AddBox(scene, solid, 2.0f, {1, 0, 0, 1});
    AddBox(scene, clear, 1.5f, {0, 0, 1, 0.5f});
    const std::vector<uint8_t> shot = Capture(scene);

    // Exact equality, since nothing is drawn over this point and the sky must come out the same in
    // both shots.
    EXPECT_EQ(At(shot, *camera, open), At(skyOnly, *camera, open)) << "the open sky";
    ExpectNear(At(shot, *camera, solid), {255, 0, 0}, 1, "the solid box hides the sky");
    const Rgb behind = At(skyOnly, *camera, clear);
    // At alpha 0.5 the result is half the sky plus half of full blue: a sky of (100, 150, 200)
    // would give (50, 75, 228). The tolerance of 2 takes up the integer halving and rounding.
    ExpectNear(At(shot, *camera, clear), {behind[0] / 2, behind[1] / 2, behind[2] / 2 + 128}, 2,
               "half of the sky behind the see-through box");
}

TEST_F(WorldPassTest, TheDeepestCameraIsTheViewSeen) {
    // The gameplay camera looks at a box; the kill camera, deeper, looks elsewhere.
    auto build = [](testing_support::TestWorld& w, bool gameplayOn, bool killOn) {
        AddBox(w, Vec3(0), 2.0f, {1, 0, 0, 1});
        AddCamera(w, "Gameplay", Vec3(0, 0, -6), Vec3(0), 0)->SetEnabled(gameplayOn);
        AddCamera(w, "KillCam", Vec3(4, 1, -3), Vec3(0, -30, 0), 5)->SetEnabled(killOn);
    };
    // Three worlds with the same box and cameras, differing only in which cameras are enabled, so
    // the two single views serve as references for the combined one.
    testing_support::TestWorld both, gameplay, kill;
    build(both, true, true);
    build(gameplay, true, false);
    build(kill, false, true);
    const std::vector<uint8_t> seen = Capture(both);
    EXPECT_EQ(seen, Capture(kill));
    // Shows that the two views really differ; without it the equality above could hold whichever
    // camera was chosen.
    EXPECT_NE(seen, Capture(gameplay));
}

}  // namespace
