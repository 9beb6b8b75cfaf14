// The bot's finger taps only what a player's thumb would reach.
#include "app/autoplay/finger.h"

#include <gtest/gtest.h>

#include "platform/core/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Counts the presses of each button, so a test can tell which handler a tap reached and how often.
class Presses : public engine::Component {
    COMPONENT(Presses)
public:
    int32_t play = 0, close = 0, back = 0;
    void OnPress_Play() { ++play; }
    void OnPress_Close() { ++close; }
    void OnPress_Back() { ++back; }
};

// Buttons bind by these strings, and the finger reports a handler with the class name in front, as
// in Presses.OnPress_Play.
REFLECT(Presses) {
    r.Op("OnPress_Play", &Presses::OnPress_Play);
    r.Op("OnPress_Close", &Presses::OnPress_Close);
    r.Op("OnPress_Back", &Presses::OnPress_Back);
}

// Anchor and pivot both sit at the parent's corner, so `at` is the offset from that corner and
// nested offsets add up. The Image gives the box something for a tap to hit.
GameObject* Box(engine::World& w, const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchor({0.0f, 0.0f});
    rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    o->AddComponent<engine::Image>();
    return o;
}

engine::Button* Button(engine::World& w, const char* name, GameObject* parent, Vec2 at, Presses* p, const char* op) {
    GameObject* o = Box(w, name, parent, at, {200, 80});
    auto* b = o->AddComponent<engine::Button>();
    b->onClick.Bind(p, op);
    return b;
}

// A home screen with Play and Back, and a pop-up with its own Close lying over Play.
struct Screen {
    testing_support::TestWorld w;
    Presses* presses;
    GameObject* popUp;

    Screen() {
        GameObject* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        presses = canvas->AddComponent<Presses>();
        GameObject* home = Box(w, "Home", canvas, {0, 0}, {1280, 720});
        Button(w, "PlayBtn", home, {540, 320}, presses, "OnPress_Play");
        Button(w, "BackBtn", home, {20, 20}, presses, "OnPress_Back");
        // The pop-up spans x 400 to 880 and y 200 to 600, which takes in Play's centre at 640, 360
        // but not Back's at 120, 60.
        popUp = Box(w, "PopUp", canvas, {400, 200}, {480, 400});
        // Close starts at x 400 + 20 + 120 = 540 and y 200 + 20 + 260 = 480, clear of Play, whose
        // y range ends at 400.
        Button(w, "CloseBtn", Box(w, "Window", popUp, {20, 20}, {440, 360}), {120, 260}, presses, "OnPress_Close");
    }
};

TEST(Finger, AButtonUnderAPopUpIsNotTappedAndThePopUpsOwnCloseIsChosen) {
    Screen s;
    auto buttons = autoplay::LookAtButtons(s.w);
    // FindAny returns a covered button too, with what lies over it in `cover`; FindTappable passes
    // it over.
    const autoplay::Tappable* play = autoplay::FindAny(buttons, "Presses.OnPress_Play");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->covered);
    EXPECT_EQ(autoplay::FindTappable(buttons, "Presses.OnPress_Play"), nullptr);

    // Back is uncovered and closes something too, but it is not what is in the way.
    const autoplay::Tappable* closer = autoplay::FindCloser(buttons, play->cover);
    ASSERT_NE(closer, nullptr);
    EXPECT_EQ(closer->bind, "Presses.OnPress_Close");
    EXPECT_TRUE(autoplay::Tap(s.w, *closer));
    // The handler only counts, so the pop-up is still up for the next tap.
    EXPECT_EQ(s.presses->close, 1);

    // A tap on the covered Play reaches the pop-up, not the button.
    EXPECT_FALSE(autoplay::Tap(s.w, *play));
    EXPECT_EQ(s.presses->play, 0);

    s.popUp->SetActive(false);
    // The old list was read with the pop-up up. Replacing it also ends the use of `play` and
    // `closer`, which were found in it, so the button is looked up again.
    buttons = autoplay::LookAtButtons(s.w);
    const autoplay::Tappable* open = autoplay::FindTappable(buttons, "Presses.OnPress_Play");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(autoplay::Tap(s.w, *open));
    EXPECT_EQ(s.presses->play, 1);
    EXPECT_EQ(s.presses->back, 0);
}

TEST(Finger, ClosingOperationsAreToldByTheirNames) {
    struct Case {
        const char* bind;
        bool closes;
    };
    // Prefix, capitals and underscores vary between handlers, and Handle_CloseBtn counts although
    // more follows the word Close.
    const Case cases[] = {{"Message.OnPress_Close", true},
                          {"Offer.onPress_Cross", true},
                          {"Shop.OnPress_Back", true},
                          {"SpinWheelManager.OnPressBack", true},
                          {"UI_Manager.Handler_NoThanks", true},
                          {"Settings.Handle_CloseBtn", true},
                          {"Menu_Manager.goToGame", false},
                          {"MenuNavigator.OpenScreen", false},
                          {"UI_Manager.Handle_RevivePlayer", false},
                          {"PopSoundHandler.onPress_Okay", true}};
    for (const Case& c : cases) EXPECT_EQ(autoplay::ClosesSomething(c.bind), c.closes) << c.bind;
}

}  // namespace
