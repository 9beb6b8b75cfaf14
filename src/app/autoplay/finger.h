// The bot's finger: the buttons it could tap now, as a player sees them, and a tap on one.
// A button counts as tappable only when a tap at its centre would really reach it: a pop-up
// or a loading screen over it takes the tap instead, just as it would take a thumb's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace autoplay {

struct Tappable {
    engine::Button* button = nullptr;
    std::string bind;  // "COMP.OP", as the scene bound it
    engine::Value arg;
    engine::Vec2 point{0.0f};             // the button's centre on the reference canvas
    bool covered = false;                 // something else is on top at that point
    engine::GameObject* cover = nullptr;  // what a tap there would hit instead (null under an ad)
};

// One entry per binding of every pressable button, covered or not, in the event system's
// order (top canvas first).
std::vector<Tappable> LookAtButtons(engine::World& world);

// The first uncovered entry bound to `bind` (and, when `arg` is given, to that argument).
const Tappable* FindTappable(const std::vector<Tappable>& buttons, std::string_view bind,
                             const engine::Value* arg = nullptr);
// The first entry bound to `bind` (and `arg`, when given), covered or not.
const Tappable* FindAny(const std::vector<Tappable>& buttons, std::string_view bind,
                        const engine::Value* arg = nullptr);

// An operation name that closes or declines what is shown ("OnPress_Close", "onPress_Cross",
// "OnPress_Back", "Handler_NoThanks", a pop-up's "onPress_Okay", ...).
bool ClosesSomething(std::string_view bind);
// The uncovered closing button nearest over `cover` (inside the same pop-up), else any
// uncovered closing button, else null.
const Tappable* FindCloser(const std::vector<Tappable>& buttons, const engine::GameObject* cover);

// The uncovered button that leads back to the menu: one that loads the "Menu" scene or whose
// operation goes home; null when none shows.
const Tappable* FindWayToMenu(const std::vector<Tappable>& buttons);

// A press and release at the button's centre; true when the tap reached that button.
bool Tap(engine::World& world, const Tappable& target);

}  // namespace autoplay
