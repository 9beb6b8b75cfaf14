/*
 * Passes a finger's hold, or a call from code, on to the shooter input. Press and Release set and
 * clear the same two flags, so each press needs its release.
 */
#include "platform/shooter/shooter_fire_button.h"

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/shooter/shooter_input.h"

namespace engine {

ShooterInput* ShooterFireButton::Input() {
    // The input found is kept in the handle, so later calls skip the search.
    if (!input) input = World::Current().FindObjectOfType<ShooterInput>();
    return input.get();
}

void ShooterFireButton::Press() {
    isPressed = true;
    if (ShooterInput* in = Input()) {
        in->firing = true;
        in->shotInput.inUse = true;
    }
}

void ShooterFireButton::Release() {
    isPressed = false;
    if (ShooterInput* in = Input()) {
        in->firing = false;
        in->shotInput.inUse = false;
    }
}

void ShooterFireButton::OnDisable() {
    // Only a held button lets go, so hiding an idle one leaves the input's flags alone.
    if (isPressed) Release();
}

REFLECT(ShooterFireButton) {
    r.Field("input", &ShooterFireButton::input);
    r.Field("isPressed", &ShooterFireButton::isPressed);
    r.Op("Press", &ShooterFireButton::Press);
    r.Op("Release", &ShooterFireButton::Release);
}

}  // namespace engine
