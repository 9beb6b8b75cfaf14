/*
 * Passes each of the bot's three gestures straight to the platform's input code, and offers one
 * shared instance, built on the first call of Direct.
 */
#include "app/autoplay/hands.h"

#include "platform/input/look_drag.h"
#include "platform/input/virtual_joystick.h"
#include "platform/ui/event_system.h"

namespace autoplay {

engine::GameObject* Hands::Tap(engine::World& world, engine::Vec2 point) {
    return engine::EventSystem::Tap(world, point);
}

void Hands::Stick(engine::Vec2 stick) { engine::VirtualJoystick::Hold(stick); }

void Hands::Drag(engine::Vec2 degrees) { engine::LookDrag::Add(degrees); }

Hands& Hands::Direct() {
    static Hands hands;
    return hands;
}

}  // namespace autoplay
