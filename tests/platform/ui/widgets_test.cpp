/*
 * Checks the value rules of three widgets: the fill fraction of an image, the slider and the
 * toggle. Values are set directly or through simulated pointer input, then read back along with
 * the change notices they caused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/test_world.h"
#include "ui_test_scene.h"

namespace {

// Out-of-range writes go to the nearer end, infinity included, and NaN becomes 0.
TEST(Fraction, EveryWriteStaysInsideZeroToOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float written, read;
    } cases[] = {
        {0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {nan, 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        engine::Image image;
        image.fillAmount = c.written;
        EXPECT_EQ(static_cast<float>(image.fillAmount), c.read) << c.written;
    }
    engine::Image image;
    image.fillAmount = 0.1f;
    // Compound assignment is limited too: 0.1 - 0.3 would be negative and ends as exactly 0.
    image.fillAmount -= 0.3f;
    EXPECT_EQ(image.fillAmount.value(), 0.0f);
}

TEST(Slider, ValuesStayInTheRangeAndWholeWhenAskedAndDraggingSetsThem) {
    testing_support::TestWorld w;
    auto* canvas = ui_test::MakeCanvas(w, "Canvas");
    auto* slider = ui_test::MakeBox(w, "Slider", canvas, {100, 100}, {200, 20})->AddComponent<engine::Slider>();
    // The range and rounding are set before any value, since SetValue applies them as it stores.
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    slider->wholeNumbers = true;
    int notices = 0;
    slider->onValueChanged.AddListener([&](float) { ++notices; });
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->value(), 4.0f);
    slider->SetValue(99.0f);
    EXPECT_EQ(slider->value(), 10.0f);
    // NaN leaves the value as it was, unlike the fill fraction above, where it becomes 0.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 10.0f);
    slider->SetValue(10.0f);  // no change, no notice
    // The two notices come from 3.6, stored as 4, and 99, stored as 10. The NaN and the repeated
    // 10 add none.
    EXPECT_EQ(notices, 2);
    // The bar starts at 100 and is 200 long, so x = 150 is (150 - 100) / 200 = 0.25 of the range 0
    // to 10. The press alone sets the value, before any drag.
    engine::EventSystem::PointerDown(w, {150, 110});  // a quarter along the bar
    EXPECT_EQ(slider->value(), 3.0f);                 // 2.5 rounded
    engine::EventSystem::PointerMove(w, {400, 110});  // past the end
    EXPECT_EQ(slider->value(), 10.0f);
    engine::EventSystem::PointerUp(w, {400, 110});
}

// The first tap reports false, so a new toggle starts switched on. The second tap neither flips it
// nor sends a notice.
TEST(Toggle, AClickFlipsItOnlyWhenInteractable) {
    testing_support::TestWorld w;
    auto* canvas = ui_test::MakeCanvas(w, "Canvas");
    auto* toggle = ui_test::MakeBox(w, "Music", canvas, {0, 0}, {50, 50})->AddComponent<engine::Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    engine::EventSystem::Tap(w, {10, 10});
    toggle->interactable = false;
    engine::EventSystem::Tap(w, {10, 10});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard, std::vector<bool>{false});
}

}  // namespace
