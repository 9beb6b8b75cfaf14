#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/canvas_view.h"
#include "platform/ui/canvas.h"

namespace {

using namespace engine;
using engine::render::CanvasViewport;
using engine::render::ViewportRect;

TEST(CanvasView, TheReferencePictureFitsAnyWindowKeepingItsAspect) {
    struct Case {
        Vec2 fb;
        ViewportRect expected;
    };
    const Case cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}},   {{1920, 1080}, {0, 0, 1920, 1080}},
        {{640, 360}, {0, 0, 640, 360}},     {{1280, 1024}, {0, 152, 1280, 720}},  // taller: bars above and below
        {{2000, 720}, {360, 0, 1280, 720}},                                       // wider: bars left and right
        {{1000, 700}, {0, 69, 1000, 563}},  {{0, 0}, {0, 0, 0, 0}},
        {{-5, 100}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(CanvasViewport(c.fb), c.expected) << c.fb.x << "x" << c.fb.y;
}

// The picture is drawn where the pointer is mapped from: a canvas point drawn through the
// viewport lands on the window pixel that ScreenToCanvas maps back to it.
TEST(CanvasView, DrawingAndPointerMappingAgree) {
    const glm::mat4 proj = render::CanvasProjection();
    for (Vec2 fb : {Vec2(1280, 720), Vec2(1000, 700), Vec2(2560, 1080), Vec2(800, 1200)}) {
        const ViewportRect vp = CanvasViewport(fb);
        for (Vec2 canvas : {Vec2(0, 0), Vec2(1280, 720), Vec2(100, 650), Vec2(640, 360)}) {
            const glm::vec4 clip = proj * glm::vec4(canvas, 0, 1);
            // GL window coordinates (origin bottom left), then the window's top-left ones.
            const float gx = vp.x + (clip.x + 1) * 0.5f * vp.width;
            const float gy = vp.y + (clip.y + 1) * 0.5f * vp.height;
            const Vec2 window(gx, fb.y - gy);
            const Vec2 back = ScreenToCanvas(window, fb);
            EXPECT_NEAR(back.x, canvas.x, 1.5f) << fb.x << "x" << fb.y;
            EXPECT_NEAR(back.y, canvas.y, 1.5f) << fb.x << "x" << fb.y;
        }
    }
}

}  // namespace
