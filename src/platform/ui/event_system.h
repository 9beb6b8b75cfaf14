// Pointer input for widgets: which widget a canvas point hits, and the pointer steps sent to
// it. The window feeds presses, moves and releases here; the driver feeds taps.
//
// A hit is looked for among shown canvases, the highest sortingOrder first; inside a canvas
// the widget drawn last wins (later siblings over earlier ones, children over their parent).
// Only objects active in the hierarchy with an enabled graphic that is a raycast target take
// hits (an object with a selectable widget and no graphic is a hit area of its own), and a
// hit blocks everything beneath it. The hit goes to its nearest selectable widget (a button
// for its icon), or else to the hit object itself: that object's components get
// OnPointerDown, OnPointerDrag and OnPointerUp, and OnPointerClick when the release lands on
// the same widget as the press. Before any canvas, the world's screen cover (the ads drawn over
// the game) takes the presses that land on it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace engine {

// Something drawn over every canvas that takes the presses landing on it, so nothing beneath
// gets them (the ad layer: its banner over its strip, a full-screen ad over everything). A
// world system, so it goes with its world; a world has at most one.
class ScreenCover : public System {
public:
    // What covers the canvas point now ("banner", "interstitial", ...), or empty.
    virtual std::string CoverAt(Vec2 canvasPoint) const = 0;
    // A press landed on the cover there.
    virtual void Press(Vec2 canvasPoint) = 0;
};

// What a press at a canvas point reaches now: the screen cover (by its name), or else the
// widget that takes it, or nothing.
struct PressReach {
    std::string cover;
    GameObject* receiver = nullptr;
};

// One way a player could press a button now: its binding as "COMP.OP", the argument, and the
// button's object path.
struct PressableBinding {
    Button* button = nullptr;
    std::string bind;
    Value arg;
    std::string path;
};

// Main thread only. Presses are remembered per world and pointer through handles, so a
// widget destroyed mid-press, or a world that ends, simply gets no further steps.
class EventSystem {
public:
    // The topmost object under a canvas point that takes hits, or nullptr.
    static GameObject* Raycast(const World& world, Vec2 canvasPoint);
    // The object a hit on `hit` goes to: its nearest selectable widget, else itself.
    static GameObject* ReceiverOf(GameObject* hit);

    static void PointerDown(World& world, Vec2 canvasPoint, int pointerId = 0);
    static void PointerMove(World& world, Vec2 canvasPoint, int pointerId = 0);
    static void PointerUp(World& world, Vec2 canvasPoint, int pointerId = 0);
    // What a press at the point reaches: the hit test every press goes through.
    static PressReach Reach(const World& world, Vec2 canvasPoint);
    // Whether a tap at the centre of the button's rect reaches that button now.
    static bool Reaches(const World& world, const Button& button);

    // A press and release at one point; returns the object that took it, or nullptr (also
    // when the screen cover took it).
    static GameObject* Tap(World& world, Vec2 canvasPoint, int pointerId = 0);

    // The same on the current world, for the window's input.
    static void PointerDown(Vec2 canvasPoint, int pointerId = 0) {
        PointerDown(World::Current(), canvasPoint, pointerId);
    }
    static void PointerMove(Vec2 canvasPoint, int pointerId = 0) {
        PointerMove(World::Current(), canvasPoint, pointerId);
    }
    static void PointerUp(Vec2 canvasPoint, int pointerId = 0) { PointerUp(World::Current(), canvasPoint, pointerId); }
    static GameObject* Tap(Vec2 canvasPoint, int pointerId = 0) {
        return Tap(World::Current(), canvasPoint, pointerId);
    }

    // Every button that responds now: active in the hierarchy, interactable, enabled, on a
    // shown canvas, whether or not something lies over it (Reaches tells). Canvases in hit
    // order (top first), buttons in hierarchy order.
    static std::vector<Button*> PressableButtons(const World& world);
    // Their bindings, one entry per binding whose target is alive, in the same order.
    static std::vector<PressableBinding> PressableBindings(const World& world);

    // Shown canvases that are not inside another canvas, the one drawn on top first.
    static std::vector<Canvas*> CanvasesTopFirst(const World& world);
};

}  // namespace engine
