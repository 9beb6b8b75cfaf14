/*
 * Remembers for each pointer id where its press went, so that later steps can follow it. Down
 * chooses the route, Move and Up look it up, and Up or a cancel forgets it. A press that nothing
 * took is still recorded with route Nothing, so it counts in anyPressed.
 */
#include "platform/input/pointer_router.h"

#include <map>

#include "platform/input/touch_controls.h"
#include "platform/ui/event_system.h"

namespace engine {
namespace {

enum class Route { Widget, Gesture, Nothing };

struct Press {
    Route route = Route::Nothing;
    Handle<GameObject> widget;
};
std::map<int, Press> g_presses;

// A point no widget covers: lifting there ends a press without a click.
constexpr Vec2 kNowhere{-1.0e6f, -1.0e6f};

void Cancel(World& world, int id, const Press& press) {
    if (press.route == Route::Widget)
        EventSystem::PointerUp(world, kNowhere, id);
    else if (press.route == Route::Gesture)
        TouchControls::PointerCancel(id);
}

}  // namespace

void PointerRouter::Down(World& world, Vec2 p, int id) {
    if (auto old = g_presses.find(id); old != g_presses.end()) {  // its release was lost
        // Copied first, because erasing the entry destroys the press that the iterator refers to.
        const Press stale = old->second;
        g_presses.erase(old);
        Cancel(world, id, stale);
    }
    Press press;
    if (!EventSystem::Reach(world, p).cover.empty()) {
        EventSystem::PointerDown(world, p, id);  // the cover over the screen takes it, and nothing beneath
    } else if (GameObject* hit = EventSystem::Raycast(world, p)) {
        press.route = Route::Widget;
        // A handle rather than a pointer, since the widget may be destroyed while held;
        // pressedWidget then skips it.
        press.widget = Handle<GameObject>(EventSystem::ReceiverOf(hit));
        EventSystem::PointerDown(world, p, id);
    } else if (TouchControls::PointerDown(p, id)) {
        press.route = Route::Gesture;
    }
    g_presses[id] = press;
}

void PointerRouter::Move(World& world, Vec2 p, int id) {
    auto it = g_presses.find(id);
    // A move whose press was never seen, or was already canceled, has no route and is dropped.
    if (it == g_presses.end()) return;
    if (it->second.route == Route::Widget)
        EventSystem::PointerMove(world, p, id);
    else if (it->second.route == Route::Gesture)
        TouchControls::PointerMove(p, id);
}

void PointerRouter::Up(World& world, Vec2 p, int id) {
    auto it = g_presses.find(id);
    if (it == g_presses.end()) return;
    const Route route = it->second.route;
    // Forgotten before the release is delivered, so code run by that release already sees this
    // pointer as lifted.
    g_presses.erase(it);
    if (route == Route::Widget)
        EventSystem::PointerUp(world, p, id);
    else if (route == Route::Gesture)
        TouchControls::PointerUp(p, id);
}

void PointerRouter::CancelAll(World& world) {
    // The loop walks a copy and the map is emptied first, so a release handler that changes
    // g_presses cannot invalidate the iteration.
    const auto presses = g_presses;
    g_presses.clear();
    for (const auto& [id, press] : presses)
        if (press.route == Route::Widget) EventSystem::PointerUp(world, kNowhere, id);
    TouchControls::CancelAll();  // no look turn from a finger that was taken away
}

GameObject* PointerRouter::pressedWidget() {
    // The map is ordered by id, so with several widgets held the lowest pointer id wins.
    for (const auto& [id, press] : g_presses)
        if (press.route == Route::Widget)
            if (GameObject* o = press.widget.get()) return o;
    return nullptr;
}

bool PointerRouter::anyPressed() { return !g_presses.empty(); }

}  // namespace engine
