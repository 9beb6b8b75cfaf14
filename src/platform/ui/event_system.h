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
// the same widget as the press.
#pragma once

#include <string>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace engine {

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
    // A press and release at one point; returns the object that took it, or nullptr.
    static GameObject* Tap(World& world, Vec2 canvasPoint, int pointerId = 0);

    // The same on the current world, for the window's input.
    static void PointerDown(Vec2 canvasPoint, int pointerId = 0) { PointerDown(World::Current(), canvasPoint, pointerId); }
    static void PointerMove(Vec2 canvasPoint, int pointerId = 0) { PointerMove(World::Current(), canvasPoint, pointerId); }
    static void PointerUp(Vec2 canvasPoint, int pointerId = 0) { PointerUp(World::Current(), canvasPoint, pointerId); }
    static GameObject* Tap(Vec2 canvasPoint, int pointerId = 0) { return Tap(World::Current(), canvasPoint, pointerId); }

    // Every button a player could press now: active in the hierarchy, interactable, enabled,
    // on a shown canvas. Canvases in hit order (top first), buttons in hierarchy order.
    static std::vector<Button*> PressableButtons(const World& world);
    // Their bindings, one entry per binding whose target is alive, in the same order.
    static std::vector<PressableBinding> PressableBindings(const World& world);

    // Shown canvases that are not inside another canvas, the one drawn on top first.
    static std::vector<Canvas*> CanvasesTopFirst(const World& world);
};

}  // namespace engine
