/*
 * Drives touches, keys and driver requests through the input layer and checks the stick, camera
 * drag, clicks and key states that come out. A pointer gets its role where it goes down, whether a
 * widget, the stick on the left or the camera on the right, and keeps it until it is lifted or
 * cancelled. Readings that belong to one frame, such as key edges and camera drag, are cleared
 * when the world runs a frame, so where a test steps matters. The input state is shared and not
 * part of the world, so the fixture resets it for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/look_drag.h"
#include "platform/input/pointer_router.h"
#include "platform/input/stick_display.h"
#include "platform/input/touch_controls.h"
#include "platform/input/virtual_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace {

using namespace engine;

// A test world with the input system, and every piece of input state fresh.
class InputTest : public ::testing::Test {
protected:
    // Clears what an earlier test may have left held, before the input system joins the world.
    InputTest() {
        Input::Reset();
        VirtualJoystick::Reset();
        LookDrag::Reset();
        PointerRouter::CancelAll(world);
        world.AddSystem<InputSystem>();
    }
    // Runs while the world still exists, as members are destroyed after this body, so no pointer
    // stays pressed on a widget that is gone.
    ~InputTest() override { PointerRouter::CancelAll(world); }

    // A button of 200x100 whose top left corner is at `at` on the canvas.
    Button* AddButton(Vec2 at, int* clicks) {
        // Made on first use; later buttons share it.
        if (!canvas) canvas = world.CreateObject("Canvas")->AddComponent<Canvas>()->gameObject();
        GameObject* b = world.CreateObject("Button", canvas);
        auto* rt = b->AddComponent<RectTransform>();
        // With anchor and pivot both at the corner, the position is simply the button's top left
        // in canvas units, with y growing downwards.
        rt->SetAnchor({0, 0});
        rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = {200, 100};
        b->AddComponent<Image>();
        auto* button = b->AddComponent<Button>();
        // Keeps the pointer, so the counter must live as long as clicks can arrive.
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    testing_support::TestWorld world;
    GameObject* canvas = nullptr;
};

// A failure is reported at the lines in here, so the text passed in is what tells the calls apart.
void ExpectStick(Vec2 expected, const char* where) {
    const Vec2 v = VirtualJoystick::value();
    EXPECT_NEAR(v.x, expected.x, 1e-4f) << where;
    EXPECT_NEAR(v.y, expected.y, 1e-4f) << where;
}

TEST_F(InputTest, LeftHalfDragMovesTheStickFromWhereTheFingerWentDown) {
    PointerRouter::Down(world, {300, 400}, 0);
    EXPECT_TRUE(VirtualJoystick::dragging());
    ExpectStick({0, 0}, "just pressed");
    // 50 units give 0.5, so the full reach is 100 units, measured from the point of the press and
    // not from a fixed centre.
    PointerRouter::Move(world, {350, 400}, 0);
    ExpectStick({0.5f, 0}, "half a radius to the right");
    // Upwards on the screen is a smaller y, but forward on the stick is positive, so the sign is
    // turned.
    PointerRouter::Move(world, {300, 300}, 0);
    ExpectStick({0, 1}, "a full radius up is full forward");
    PointerRouter::Move(world, {300, 900}, 0);
    ExpectStick({0, -1}, "beyond the radius it stays at full");
    // 100 right and 100 up would be (1, 1), 1.41 long; it is shortened to about 0.71 on each axis.
    PointerRouter::Move(world, {400, 300}, 0);
    const Vec2 diag = VirtualJoystick::value();
    EXPECT_NEAR(std::hypot(diag.x, diag.y), 1.0f, 1e-4f) << "never longer than 1";
    EXPECT_GT(diag.x, 0.0f);
    EXPECT_GT(diag.y, 0.0f);
    PointerRouter::Up(world, {400, 300}, 0);
    EXPECT_FALSE(VirtualJoystick::dragging());
    ExpectStick({0, 0}, "released");
    EXPECT_EQ(LookDrag::delta(), Vec2(0.0f)) << "the stick does not turn the camera";
}

TEST_F(InputTest, RightHalfDragTurnsTheCameraByTheDistanceDragged) {
    PointerRouter::Down(world, {900, 300}, 3);
    PointerRouter::Move(world, {940, 300}, 3);
    // Moves within a frame add up: 40 and 20 to the right make 60, and 20 upwards counts as -20.
    PointerRouter::Move(world, {960, 280}, 3);
    const float k = TouchControls::kLookDegreesPerUnit;
    EXPECT_NEAR(LookDrag::delta().x, 60 * k, 1e-4f);
    EXPECT_NEAR(LookDrag::delta().y, -20 * k, 1e-4f) << "dragging up looks up";
    EXPECT_FALSE(VirtualJoystick::dragging());
    world.RunFrames(1);
    EXPECT_EQ(LookDrag::delta(), Vec2(0.0f)) << "each frame turns by its own drag only";
    // Measured from the last position, 960, and not from where the finger went down, so the camera
    // does not turn twice for the same stretch.
    PointerRouter::Move(world, {970, 280}, 3);
    EXPECT_NEAR(LookDrag::delta().x, 10 * k, 1e-4f);
}

TEST_F(InputTest, TwoFingersWorkStickAndCameraTogetherAndASecondStickFingerIsIgnored) {
    PointerRouter::Down(world, {200, 500}, 1);
    PointerRouter::Down(world, {1000, 400}, 2);
    PointerRouter::Down(world, {250, 450}, 4);  // a second finger on the stick's half
    // Ends far over on the camera's side; had its place now counted instead of its press, the
    // camera delta below would be larger than 10 units.
    PointerRouter::Move(world, {4000, 4000}, 4);
    PointerRouter::Move(world, {250, 500}, 1);
    PointerRouter::Move(world, {1010, 400}, 2);
    ExpectStick({0.5f, 0}, "the first finger owns the stick");
    EXPECT_NEAR(LookDrag::delta().x, 10 * TouchControls::kLookDegreesPerUnit, 1e-4f);
    PointerRouter::Up(world, {250, 500}, 1);
    ExpectStick({0, 0}, "lifting the stick finger lets go");
}

// The stick drawn on the HUD: a base of the stick's reach at rest in its widget, and a knob.
TEST_F(InputTest, TheDrawnStickFollowsTheFingerWithinItsBaseAndComesBackOnRelease) {
    canvas = world.CreateObject("Canvas")->AddComponent<Canvas>()->gameObject();
    // Anchor and pivot get the same value, so a child anchored at the middle sits centred on its
    // parent.
    auto widget = [&](const char* name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size) {
        GameObject* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchor(anchor);
        rt->pivot = anchor;
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return o;
    };
    const float reach = TouchControls::kStickRadius;
    GameObject* rest = widget("Joystick", canvas, {0, 0}, {60, 440}, {220, 220});  // centred at (170, 550)
    // Twice the reach across, so the rim lies exactly where the stick is at full.
    GameObject* base = widget("Base", rest, {.5f, .5f}, {0, 0}, Vec2(2 * reach));
    GameObject* knob = widget("Knob", base, {.5f, .5f}, {0, 0}, {90, 90});
    auto* display = rest->AddComponent<StickDisplay>();
    display->base = base;
    display->knob = knob;

    struct Step {
        const char* what;
        std::function<void()> act;
        Vec2 base, knob;  // the centres drawn after the frame
    };
    // The steps run in this order and each starts from what the last one left behind.
    const Step steps[] = {
        {"at rest", [] {}, {170, 550}, {170, 550}},
        {"the finger goes down: the base comes under it",
         [&] {
             PointerRouter::Down(world, {300, 400}, 0);
         },
         {300, 400},
         {300, 400}},
        {"the knob follows the drag",
         [&] {
             PointerRouter::Move(world, {340, 370}, 0);
         },
         {300, 400},
         {340, 370}},
        {"past the rim it stays on the rim, the way the finger went",
         [&] {
             // An offset of 3 and 4 reaches is 5 reaches long, so the knob stops at 0.6 and 0.8 of
             // one.
             PointerRouter::Move(world, {300 + 3 * reach, 400 + 4 * reach}, 0);
         },
         {300, 400},
         {300 + 0.6f * reach, 400 + 0.8f * reach}},
        {"released: back to rest and to the centre",
         [&] {
             PointerRouter::Up(world, {300 + 3 * reach, 400 + 4 * reach}, 0);
         },
         {170, 550},
         {170, 550}},
        {"the driver's stick shows too, forward is up",
         [] {
             // Shows only because the finger is up by now. (0.5, 1) is about 1.118 long and is
             // shortened to the square roots of 0.2 and 0.8, roughly 0.447 and 0.894.
             VirtualJoystick::Hold({0.5f, 1.0f});
         },
         {170, 550},
         {170 + std::sqrt(0.2f) * reach, 550 - std::sqrt(0.8f) * reach}},
    };
    for (const Step& step : steps) {
        step.act();
        // The drawn stick is placed during the frame, so the rectangles are read after it.
        world.RunFrames(1);
        const Vec2 b = RectOf(base).center(), k = RectOf(knob).center();
        EXPECT_NEAR(b.x, step.base.x, 0.01f) << step.what;
        EXPECT_NEAR(b.y, step.base.y, 0.01f) << step.what;
        EXPECT_NEAR(k.x, step.knob.x, 0.01f) << step.what;
        EXPECT_NEAR(k.y, step.knob.y, 0.01f) << step.what;
    }
}

TEST_F(InputTest, PressesOnWidgetsGoToTheWidgetNotTheControls) {
    int clicks = 0;
    AddButton({100, 300}, &clicks);  // covers x 100..300 on the stick's half
    // Inside the button, which covers y from 300 to 400, though a press on bare screen here would
    // take the stick.
    PointerRouter::Down(world, {150, 350}, 0);
    EXPECT_FALSE(VirtualJoystick::dragging());
    EXPECT_NE(PointerRouter::pressedWidget(), nullptr);
    PointerRouter::Move(world, {250, 350}, 0);
    ExpectStick({0, 0}, "dragging on a button is no stick");
    PointerRouter::Up(world, {250, 350}, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(PointerRouter::pressedWidget(), nullptr);

    // A stick drag that ends over the button never presses it.
    PointerRouter::Down(world, {500, 350}, 0);
    PointerRouter::Move(world, {200, 350}, 0);
    PointerRouter::Up(world, {200, 350}, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, CancelingLiftsEveryPointerWithoutAClick) {
    int clicks = 0;
    AddButton({100, 300}, &clicks);
    // One pointer on the button and two on bare screen, so the cancel has different roles to undo.
    PointerRouter::Down(world, {150, 350}, 0);
    PointerRouter::Down(world, {600, 500}, 1);
    PointerRouter::Down(world, {900, 500}, 2);
    PointerRouter::Move(world, {650, 500}, 1);
    PointerRouter::CancelAll(world);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(VirtualJoystick::dragging());
    EXPECT_FALSE(PointerRouter::anyPressed());
    // The pointer is no longer known as pressed, so a release over the button it once held counts
    // as nothing.
    PointerRouter::Up(world, {150, 350}, 0);  // the release arrives late: nothing happens
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Input::SetKey(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Setting a key that is already down is not a new press, so it must not renew the down edge.
    Input::SetKey(KeyCode::Space, true);  // the key repeating
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "down only in its first frame";
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::SetKey(KeyCode::Space, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // Pressed and released between two frames: both edges are seen in the next frame.
    Input::SetKey(KeyCode::E, true);
    Input::SetKey(KeyCode::E, false);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));

    Input::SetMouseButton(1, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    // Numbers outside the known range read as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7)) << "no such button";
    EXPECT_FALSE(Input::GetKey(KeyCode::Count)) << "no such key";
}

TEST_F(InputTest, StickFromKeysAndDriverInOrderOfPrecedence) {
    struct Case {
        std::vector<KeyCode> keys;
        Vec2 expected;
    };
    // Two keys at once give a diagonal of length 1, so about 0.707 on each axis.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{KeyCode::W}, {0, 1}},
        {{KeyCode::S}, {0, -1}},
        {{KeyCode::A}, {-1, 0}},
        {{KeyCode::RightArrow}, {1, 0}},
        {{KeyCode::W, KeyCode::D}, {d, d}},
        {{KeyCode::W, KeyCode::S}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Otherwise the keys of the previous case would still be held and add to this one.
        Input::Reset();
        for (KeyCode k : c.keys) Input::SetKey(k, true);
        ExpectStick(c.expected, std::string(KeyCodeName(c.keys[0])).c_str());
    }

    Input::Reset();
    // 0.5 long, inside the unit circle, so it comes back unchanged.
    VirtualJoystick::Hold({0.3f, -0.4f});
    ExpectStick({0.3f, -0.4f}, "the driver's stick while no key is held");
    Input::SetKey(KeyCode::W, true);
    ExpectStick({0, 1}, "keys win over the driver");
    PointerRouter::Down(world, {300, 400}, 0);
    PointerRouter::Move(world, {250, 400}, 0);
    // The finger is down while W is still held, and 50 units to the left give -0.5 with nothing of
    // the key mixed in.
    ExpectStick({-0.5f, 0}, "a finger wins over keys");
    PointerRouter::Up(world, {250, 400}, 0);
    // With the finger up and the key released, the held value shows through again.
    Input::SetKey(KeyCode::W, false);
    ExpectStick({0.3f, -0.4f}, "the driver's stick is held until changed");
    // 5 long, so both parts are divided by 5.
    VirtualJoystick::Hold({3, 4});
    ExpectStick({0.6f, 0.8f}, "held sticks are clamped to the unit circle");
    // Only the bad part becomes 0; the other is kept.
    VirtualJoystick::Hold({NAN, 1});
    ExpectStick({0, 1}, "not-a-number reads as 0");
}

TEST_F(InputTest, TouchPhasesFollowTheFrames) {
    // 5 is the finger's id, while GetTouch takes a place in the list, so the single touch is found
    // at 0.
    Input::BeginTouch(5, {10, 10});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::MoveTouch(5, {14, 13});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "began this frame, whatever it did since";
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(4, 3));
    world.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));
    // Two moves in one frame are reported as one, from 14 to 24.
    Input::MoveTouch(5, {20, 13});
    Input::MoveTouch(5, {24, 13});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 0)) << "delta since the frame began";
    Input::EndTouch(5, {24, 13});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "an ended touch is seen in its last frame";
    world.RunFrames(1);
    // The touch leaves the list with the frame after its end, so a reader has one frame to see it.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "out of range gives a default touch";
}

TEST_F(InputTest, PauseLetsGoOfEverythingHeld) {
    Input::SetKey(KeyCode::W, true);
    Input::SetMouseButton(0, true);
    Input::BeginTouch(1, {100, 100});
    PointerRouter::Down(world, {300, 400}, 1);
    PointerRouter::Move(world, {330, 400}, 1);
    // Uses up the press edges first, so what is seen after the pause comes from the pause.
    world.RunFrames(1);
    world.SetApplicationPaused(true);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W)) << "the release is reported";
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Reported as canceled and not as ended, so a reader can tell it from a finger that was
    // lifted.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(VirtualJoystick::dragging());
    ExpectStick({0, 0}, "nothing walks on after the pause");
    world.SetApplicationPaused(false);
}

TEST_F(InputTest, DriverLookRequestIsTakenOnce) {
    LookDrag::RequestAngles(90, 10);
    // Dropped as a whole, so the valid request before it still stands.
    LookDrag::RequestAngles(NAN, 3);  // ignored
    auto first = LookDrag::TakeRequestedAngles();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, Vec2(90, 10));
    EXPECT_FALSE(LookDrag::TakeRequestedAngles().has_value());
    // Here just the bad axis counts as 0, unlike the request above, and the other still turns the
    // camera.
    LookDrag::Add({NAN, 2});
    EXPECT_EQ(LookDrag::delta(), Vec2(0, 2));
}

TEST(KeyCodeNames, RoundTrip) {
    // Count closes the list of keys, so a key added before it is covered too and fails if its name
    // is missing or shared with another.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto k = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
    }
    // An unknown name gives None, so callers must check for it.
    EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
    EXPECT_EQ(KeyCodeFromName(""), KeyCode::None);
}

}  // namespace
