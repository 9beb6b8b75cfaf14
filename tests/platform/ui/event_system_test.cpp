/*
 * Drives the event system with made-up pointer input on small widget trees and checks who receives
 * it. A point is resolved to the topmost hit object, and the press, drag, release and click then
 * go to that object or to the button above it. A button answers a click by running its named
 * bindings and then its code listeners. The two recording components turn these effects into
 * counts and lists that the tests compare. Later tests cover the order in which canvases and
 * pressable buttons are reported.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/text.h"
#include "support/test_world.h"
#include "ui_test_scene.h"

using engine::EventSystem;
using engine::GameObject;
using engine::Vec2;

namespace {

// Target for button bindings. The tests read the total in taps and, where sequence matters, the
// entries in order.
class TapCounter : public engine::Component {
    COMPONENT(TapCounter)
public:
    int32_t taps = 0;
    std::vector<std::string> order;
    void OnPress_Count() {
        ++taps;
        order.push_back("binding");
    }
    // Adds to taps but leaves order alone, so a test that binds both operations sees one "binding"
    // entry for each press.
    void OnPress_Add(int32_t n) { taps += n; }
};

// Bindings name their operation by string, so an operation must be listed here before a button can
// run it.
REFLECT(TapCounter) {
    r.Op("OnPress_Count", &TapCounter::OnPress_Count);
    r.Op("OnPress_Add", &TapCounter::OnPress_Add);
}

// Records the pointer steps its object receives.
class PointerLog : public engine::Component {
    COMPONENT(PointerLog)
public:
    std::vector<std::string> steps;
    std::vector<engine::PointerEvent> events;
    void OnPointerDown(const engine::PointerEvent& e) override { Note("down", e); }
    void OnPointerDrag(const engine::PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const engine::PointerEvent& e) override { Note("click", e); }

private:
    // Appends to both lists together, so steps[i] and events[i] describe the same call until a
    // test clears one of them.
    void Note(const char* step, const engine::PointerEvent& e) {
        steps.push_back(step);
        events.push_back(e);
    }
};

// Turns a miss, which Raycast reports as null, into "none", so hits and misses fit in one table of
// expected names.
std::string HitName(const engine::World& w, Vec2 p) {
    GameObject* hit = EventSystem::Raycast(w, p);
    return hit ? hit->name : "none";
}

// Canvas "Main" (order 0): a full-screen Back, a Panel with two overlapping children and a
// label that takes no hits; "Popup" and "Corner" at order 5 (Corner made later); a disabled
// canvas at order 10 over everything.
class HitScene : public ::testing::Test {
protected:
    // Boxes are placed relative to their parent, so in canvas units Panel covers 100 to 500 both
    // ways, ChildLow 120 to 220, and ChildHigh and Label 150 to 250. Popup and Corner overlap from
    // 1100 to 1200 across and 650 to 700 down. The test points are picked from these ranges.
    HitScene() {
        main = ui_test::MakeCanvas(w, "Main", 0);
        ui_test::MakeBox(w, "Back", main, {0, 0}, {1280, 720});
        panel = ui_test::MakeBox(w, "Panel", main, {100, 100}, {400, 400});
        ui_test::MakeBox(w, "ChildLow", panel, {20, 20}, {100, 100});
        high = ui_test::MakeBox(w, "ChildHigh", panel, {50, 50}, {100, 100});
        // The final false leaves out the Image, so the label carries just a Text although it lies
        // exactly over ChildHigh.
        GameObject* label = ui_test::MakeBox(w, "Label", panel, {50, 50}, {100, 100}, false);
        label->AddComponent<engine::Text>()->text = "not a target";
        ui_test::MakeBox(w, "Popup", ui_test::MakeCanvas(w, "PopupCanvas", 5), {1000, 600}, {200, 100});
        ui_test::MakeBox(w, "Corner", ui_test::MakeCanvas(w, "CornerCanvas", 5), {1100, 650}, {180, 70});
        top = ui_test::MakeCanvas(w, "Top", 10);
        top->GetComponent<engine::Canvas>()->SetEnabled(false);
        ui_test::MakeBox(w, "Cover", top, {0, 0}, {1280, 720});
    }
    testing_support::TestWorld w;
    GameObject *main, *panel, *high, *top;
};

// Each point isolates one rule. For example, 130,130 is inside ChildLow but short of ChildHigh,
// which starts at 150, while 160,160 is inside both children and the label.
TEST_F(HitScene, TheWidgetDrawnLastOnTheHighestShownCanvasTakesTheHit) {
    const struct {
        Vec2 p;
        const char* expected;
    } cases[] = {
        {{50, 50}, "Back"},     // only the background there
        {{110, 110}, "Panel"},  // parent under no child
        {{130, 130}, "ChildLow"},
        {{160, 160}, "ChildHigh"},  // later sibling over the earlier one; the label takes none
        {{1050, 620}, "Popup"},     // order 5 over order 0
        {{1150, 680}, "Corner"},    // equal order: the canvas made later is on top
        {{1279.5f, 719.5f}, "Corner"},
        {{1280, 720}, "none"},  // right and bottom edges are outside
        {{-1, 10}, "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(HitName(w, c.p), c.expected) << c.p.x << "," << c.p.y;
}

// The changes build on each other, so the order of the steps matters. Without ChildHigh the point
// 160,160 falls to ChildLow, and once Panel stops being a target 110,110 falls through to Back.
TEST_F(HitScene, InactiveObjectsHiddenCanvasesAndNonTargetsTakeNoHits) {
    high->SetActive(false);
    EXPECT_EQ(HitName(w, {160, 160}), "ChildLow");
    panel->GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(HitName(w, {110, 110}), "Back");
    top->GetComponent<engine::Canvas>()->SetEnabled(true);
    // Cover lies on the order 10 canvas and fills the screen, so enabling that canvas is enough
    // for it to win everywhere.
    EXPECT_EQ(HitName(w, {160, 160}), "Cover");
    top->SetActive(false);
    // Panel is still switched off as a target here, which shows that the flag does not carry over
    // to its children.
    EXPECT_EQ(HitName(w, {160, 160}), "ChildLow");
}

// A button bound by name to TapCounter.OnPress_Count, with a label child that takes hits.
class ButtonScene : public ::testing::Test {
protected:
    // In canvas units the button covers 100 to 300 across and 100 to 180 down, and the icon 110 to
    // 150 both ways. So 250,150 is on the button alone and 115,115 is on the icon.
    ButtonScene() {
        canvas = ui_test::MakeCanvas(w, "Canvas");
        counter = w.CreateObject("Counter")->AddComponent<TapCounter>();
        GameObject* b = ui_test::MakeBox(w, "PlayBtn", canvas, {100, 100}, {200, 80});
        button = b->AddComponent<engine::Button>();
        button->onClick.Bind(counter, "OnPress_Count");
        GameObject* icon = ui_test::MakeBox(w, "Icon", b, {10, 10}, {40, 40});
        iconLog = icon->AddComponent<PointerLog>();
    }
    testing_support::TestWorld w;
    GameObject* canvas;
    TapCounter* counter;
    engine::Button* button;
    PointerLog* iconLog;
};

TEST_F(ButtonScene, ATapOnTheButtonOrItsIconRunsTheBindingOnce) {
    GameObject* took = EventSystem::Tap(w, {250, 150});
    ASSERT_NE(took, nullptr);
    EXPECT_EQ(took->path(), "Canvas/PlayBtn");
    EXPECT_EQ(counter->taps, 1);
    EventSystem::Tap(w, {115, 115});  // on the icon: the button takes it
    EXPECT_EQ(counter->taps, 2);
    // The icon has pointer handlers of its own, yet none of them is called: the whole tap goes to
    // the button above it.
    EXPECT_TRUE(iconLog->steps.empty());
    EXPECT_EQ(EventSystem::Tap(w, {600, 600}), nullptr);
    EXPECT_EQ(counter->taps, 2);
}

// Three attempts must each leave the count at zero: a tap while not interactable, a tap while the
// canvas is disabled, and a press released at 700,500, outside the button. Each condition is
// undone before the next, so every attempt fails for its own reason.
TEST_F(ButtonScene, NothingRunsWhenNotInteractableOnAHiddenCanvasOrReleasedElsewhere) {
    button->interactable = false;
    EventSystem::Tap(w, {250, 150});
    button->interactable = true;
    canvas->GetComponent<engine::Canvas>()->SetEnabled(false);
    EventSystem::Tap(w, {250, 150});
    canvas->GetComponent<engine::Canvas>()->SetEnabled(true);
    EventSystem::PointerDown(w, {250, 150});
    EventSystem::PointerMove(w, {700, 500});
    EventSystem::PointerUp(w, {700, 500});
    EXPECT_EQ(counter->taps, 0);
    // Also shows that the abandoned press above leaves nothing behind that would block a new one.
    EventSystem::PointerDown(w, {250, 150});
    EventSystem::PointerUp(w, {260, 160});  // a small slide on the button still clicks
    EXPECT_EQ(counter->taps, 1);
}

// With no width the button has no area to hit, and nothing else lies at that point, so Tap returns
// null. The icon is a child and shrinks along with it.
TEST_F(ButtonScene, AButtonScaledToZeroWidthTakesNoTapUntilScaledBack) {
    button->gameObject()->transform.localScale = {0, 1, 1};  // how the game hides a control
    EXPECT_EQ(EventSystem::Tap(w, {250, 150}), nullptr);
    EXPECT_EQ(counter->taps, 0);
    button->gameObject()->transform.localScale = {1, 1, 1};
    EventSystem::Tap(w, {250, 150});
    EXPECT_EQ(counter->taps, 1);
}

// The fixture has already bound OnPress_Count, so one press adds 1 + 10 = 11.
TEST_F(ButtonScene, BindingsRunInOrderWithTheirArgumentsThenCodeListeners) {
    button->onClick.Bind(counter, "OnPress_Add", engine::Value(int32_t{10}));
    // An operation that cannot be found is logged and skipped; the listener after it still runs.
    button->onClick.Bind(counter, "NoSuchOp");
    button->onClick.AddListener([this] { counter->order.push_back("listener"); });
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(counter->taps, 11);
    EXPECT_EQ(counter->order, (std::vector<std::string>{"binding", "listener"}));
    EXPECT_TRUE(w.log.Contains("NoSuchOp"));
    button->onClick.RemoveAllListeners();  // the scene's bindings stay
    button->Press();
    EXPECT_EQ(counter->taps, 22);
    // The second press adds another 11 through the bindings, and a last entry of "binding" proves
    // that the removed listener stayed silent.
    EXPECT_EQ(counter->order.back(), "binding");
}

// An entry carries the component type and operation as one name, the argument, which is null if
// none was bound, and the path of the button.
TEST_F(ButtonScene, PressableBindingsListOnlyButtonsAPlayerCouldPressNow) {
    GameObject* other = ui_test::MakeBox(w, "AddBtn", canvas, {400, 100}, {100, 80});
    auto* add = other->AddComponent<engine::Button>();
    add->onClick.Bind(counter, "OnPress_Add", engine::Value(int32_t{3}));
    auto list = EventSystem::PressableBindings(w);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].bind, "TapCounter.OnPress_Count");
    EXPECT_TRUE(list[0].arg.isNull());
    EXPECT_EQ(list[1].bind, "TapCounter.OnPress_Add");
    EXPECT_EQ(std::get<int32_t>(list[1].arg), 3);
    EXPECT_EQ(list[1].path, "Canvas/AddBtn");

    // Each button is ruled out in a different way, one by its own flag and the other by its
    // inactive object.
    add->interactable = false;
    button->gameObject()->SetActive(false);
    EXPECT_TRUE(EventSystem::PressableBindings(w).empty());
    // AddBtn could be pressed again, so the disabled canvas alone must empty the list.
    add->interactable = true;
    canvas->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_TRUE(EventSystem::PressableBindings(w).empty());
    canvas->GetComponent<engine::Canvas>()->SetEnabled(true);
    // AddBtn is interactable on a shown canvas again, while PlayBtn is still inactive. The
    // destroyed target is therefore the one reason left for an empty list.
    w.Destroy(counter->gameObject());
    w.RunFrames(1);
    EXPECT_TRUE(EventSystem::PressableBindings(w).empty());  // the bound target is gone
}

// The pad covers 0 to 300 across and 400 to 720 down. After the press at 100,500 every later step
// goes to it, even at 500,480 outside it, but a release out there brings no click.
TEST(PointerSteps, DownDragUpAndClickReachTheHitObjectWithPositionsAndDeltas) {
    testing_support::TestWorld w;
    GameObject* canvas = ui_test::MakeCanvas(w, "Canvas");
    auto* pad = ui_test::MakeBox(w, "Pad", canvas, {0, 400}, {300, 320})->AddComponent<PointerLog>();
    EventSystem::PointerDown(w, {100, 500}, 1);
    EventSystem::PointerMove(w, {130, 480}, 1);
    EventSystem::PointerMove(w, {500, 480}, 1);  // dragged off the pad: the pad keeps it
    EventSystem::PointerUp(w, {500, 480}, 1);
    EXPECT_EQ(pad->steps, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    // A delta is measured from the previous position, not from the press: 100,500 to 130,480 gives
    // 30,-20, and the next move to 500,480 gives 370,0. The press position stays the same up to
    // the release.
    EXPECT_EQ(pad->events[1].delta, Vec2(30, -20));
    EXPECT_EQ(pad->events[2].delta, Vec2(370, 0));
    EXPECT_EQ(pad->events[3].pressPosition, Vec2(100, 500));
    EXPECT_EQ(pad->events[3].pointerId, 1);
    // Clears the step names alone; the recorded events stay, so from here on the two lists no
    // longer match by index.
    pad->steps.clear();
    EventSystem::Tap(w, {10, 710});
    // A tap makes no drag, and the click comes after the release.
    EXPECT_EQ(pad->steps, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace

namespace {

// Canvas names in the order they are reported, so that a failed comparison prints something
// readable.
std::vector<std::string> CanvasNames(const engine::World& w) {
    std::vector<std::string> out;
    for (const engine::Canvas* c : EventSystem::CanvasesTopFirst(w)) out.push_back(c->gameObject()->name);
    return out;
}

std::vector<std::string> ButtonNames(const engine::World& w) {
    std::vector<std::string> out;
    for (const engine::Button* b : EventSystem::PressableButtons(w)) out.push_back(b->gameObject()->name);
    return out;
}

}  // namespace

// Equal orders are settled by creation, the newer first, so Later precedes Low. Nested has the
// highest order, 50, but is not listed because it sits inside High.
TEST(CanvasOrder, TopFirstFollowsOrdersCreationAndChangesBetweenAsks) {
    testing_support::TestWorld w;
    GameObject* low = ui_test::MakeCanvas(w, "Low", 0);
    GameObject* high = ui_test::MakeCanvas(w, "High", 5);
    GameObject* later = ui_test::MakeCanvas(w, "Later", 0);
    ui_test::MakeCanvas(w, "Nested", 50)->SetParent(high);
    EXPECT_EQ(CanvasNames(w), (std::vector<std::string>{"High", "Later", "Low"}))
        << "a nested canvas is drawn with its outer one; among equals the later is on top";
    // Since the write goes unannounced, an order remembered from the previous ask would be stale;
    // the next ask must read the field again.
    low->GetComponent<engine::Canvas>()->sortingOrder = 9;  // a plain field: no notice reaches the world
    EXPECT_EQ(CanvasNames(w), (std::vector<std::string>{"Low", "High", "Later"}));
    high->GetComponent<engine::Canvas>()->SetEnabled(false);
    later->SetActive(false);
    EXPECT_EQ(CanvasNames(w), (std::vector<std::string>{"Low"}));
    high->GetComponent<engine::Canvas>()->SetEnabled(true);
    // High returns at order 5, below Low, which is now 9. Later remains inactive and stays out.
    EXPECT_EQ(CanvasNames(w), (std::vector<std::string>{"Low", "High"}));
}

// Canvases decide first, so F1 on Front (order 3) leads. Within a canvas the tree is walked parent
// by parent, which puts all of Group before B1, whatever the order in which the buttons were made.
TEST(CanvasOrder, PressableButtonsComeTopCanvasFirstThenInHierarchyOrder) {
    testing_support::TestWorld w;
    GameObject* back = ui_test::MakeCanvas(w, "Back", 0);
    GameObject* group = ui_test::MakeBox(w, "Group", back, {0, 0}, {600, 600});
    auto button = [&](const char* name, GameObject* parent) {
        GameObject* o = ui_test::MakeBox(w, name, parent, {10, 10}, {50, 50});
        o->AddComponent<engine::Button>();
        return o;
    };
    button("G2", group);
    GameObject* b1 = button("B1", back);
    button("G1", group)->SetAsFirstSibling();  // made after B1, listed before it
    GameObject* inner = ui_test::MakeCanvas(w, "Inner", 20);
    inner->SetParent(back);
    // A disabled inner canvas hides its own buttons while those of the outer canvas remain listed.
    inner->GetComponent<engine::Canvas>()->SetEnabled(false);
    button("I1", inner);
    button("F1", ui_test::MakeCanvas(w, "Front", 3));
    EXPECT_EQ(ButtonNames(w), (std::vector<std::string>{"F1", "G1", "G2", "B1"}));
    inner->GetComponent<engine::Canvas>()->SetEnabled(true);
    b1->SetAsFirstSibling();
    // Inner has order 20, above Front, yet I1 comes last: a nested canvas takes its place in the
    // outer one's hierarchy. B1 now leads its canvas because it was moved to the front of its
    // siblings.
    EXPECT_EQ(ButtonNames(w), (std::vector<std::string>{"F1", "B1", "G1", "G2", "I1"}));
}
