/*
 * Answers whether the trigger is held, from two flags and the fire key, with the enabled checks
 * overruling them all. Nothing here clears the flags, so whoever sets one must also release it.
 */
#include "platform/shooter/shooter_input.h"

#include "platform/core/reflection.h"
#include "platform/input/input.h"

namespace engine {

bool ShooterInput::WantsToFire() const {
    if (!inputEnabled || !isActiveAndEnabled()) return false;
    return firing || shotInput.inUse || Input::GetKey(fireKey);
}

REFLECT(ShooterInput) {
    r.Field("firing", &ShooterInput::firing);
    r.Field("inputEnabled", &ShooterInput::inputEnabled);
    r.Getter<bool>("shotInputInUse", [](ShooterInput& i) { return i.shotInput.inUse; });
    r.Getter<bool>("wantsToFire", [](ShooterInput& i) { return i.WantsToFire(); });
}

}  // namespace engine
