// Where a pointer's press goes: to the widget under it when one takes hits (through the
// event system), else to the level's touch controls. Every later step of that pointer
// follows its press, so a drag that starts on the stick never presses a button it crosses.
#pragma once

#include "platform/core/world.h"

namespace engine {

class PointerRouter {
public:
    static void Down(World& world, Vec2 canvasPoint, int pointerId);
    static void Move(World& world, Vec2 canvasPoint, int pointerId);
    static void Up(World& world, Vec2 canvasPoint, int pointerId);
    // Lifts every pointer without a click (pause, focus loss, an ad covering the screen).
    static void CancelAll(World& world);

    // The widget a pointer holds down now (drawn pressed), or nullptr.
    static GameObject* pressedWidget();
    static bool anyPressed();
};

}  // namespace engine
