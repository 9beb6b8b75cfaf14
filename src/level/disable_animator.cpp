#include "level/disable_animator.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

void DisableAnimator::DisableNow() {
    // Found by its type name, so the level library needs no link to the animation layer.
    for (const auto& c : gameObject()->components())
        if (c->alive() && c->TypeName() == engine::Animator::kTypeName) {
            c->SetEnabled(false);
            return;
        }
}

REFLECT(DisableAnimator) { r.Op("DisableNow", &DisableAnimator::DisableNow); }
