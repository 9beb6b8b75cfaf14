// A widget scaled to nothing on either axis draws nothing, its text and its children included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/offscreen_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/leak_check_pause.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 320, kHeight = 180;

GameObject* Widget(engine::World& w, const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetAnchor({0.0f, 0.0f});
    rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return o;
}

TEST(ZeroScale, AWidgetScaledToNothingDrawsNothingTextIncluded) {
    std::string error;
    testing_support::LeakCheckPause gl;
    auto renderer = engine::render::OffscreenRenderer::Create(&error);
    ASSERT_TRUE(renderer) << "no off-screen renderer: " << error;

    struct Case {
        const char* what;
        Vec3 panelScale;  // of the panel that holds the text
        Vec3 textScale;   // of the text itself
        bool drawn;
    };
    const Case cases[] = {
        {"at full scale", Vec3(1.0f), Vec3(1.0f), true},
        {"the text scaled to zero", Vec3(1.0f), Vec3(0.0f), false},
        {"the text flattened to no width", Vec3(1.0f), Vec3(0.0f, 1.0f, 1.0f), false},
        {"the panel scaled to zero", Vec3(0.0f), Vec3(1.0f), false},
        {"the panel flattened to no height", Vec3(1.0f, 0.0f, 1.0f), Vec3(1.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld w;
        GameObject* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        std::vector<uint8_t> empty, shown;
        ASSERT_TRUE(renderer->Capture(w, kWidth, kHeight, &empty, &error)) << error;

        GameObject* panel = Widget(w, "Panel", canvas, {100, 100}, {900, 300});
        panel->transform.localScale = c.panelScale;
        // A text with a fixed-size plate under it: the plate keeps its own size in a flattened
        // parent, and still must not show.
        GameObject* label = Widget(w, "Label", panel, {0, 120}, {900, 120});
        label->transform.localScale = c.textScale;
        auto* text = label->AddComponent<engine::Text>();
        text->text = "KILL 6 MONSTERS";
        text->fontSize = 90;
        Widget(w, "Plate", label, {0, 0}, {200, 100})->AddComponent<engine::Image>();
        ASSERT_TRUE(renderer->Capture(w, kWidth, kHeight, &shown, &error)) << error;
        EXPECT_EQ(shown != empty, c.drawn);
    }
}

}  // namespace
