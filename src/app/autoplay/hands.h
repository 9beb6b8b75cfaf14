// The bot's thumbs: the three things a player's hands do to the game (a tap on the screen, the
// movement stick, a camera drag). The bot acts only through these, so a run that wants to
// record or replay what the bot did can stand in for them.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace autoplay {

class Hands {
public:
    virtual ~Hands() = default;
    // A press and release at a point of the reference canvas; what took the tap, or null.
    virtual engine::GameObject* Tap(engine::World& world, engine::Vec2 point);
    // Holds the movement stick (each part -1 to 1) until the next call.
    virtual void Stick(engine::Vec2 stick);
    // Turns the camera by this frame's drag, in degrees (x yaw, y pitch).
    virtual void Drag(engine::Vec2 degrees);

    // The hands that touch the game directly.
    static Hands& Direct();
};

}  // namespace autoplay
