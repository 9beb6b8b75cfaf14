/*
 * Turns a part towards the player a little each frame. The measured distance first decides whether
 * the character's animator runs, then whether the part turns at all; the turn is limited against
 * the facing of the topmost parent and eased in. Without a player or an animator nothing turns.
 */
#include "level/look_at_player.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/shooter/simple_melee_ai.h"

namespace {

constexpr float kAnimatorPauseDistance = 10.0f;
constexpr float kWatchDistance = 6.0f;

// Degrees from 0 to 180. Rounding can push the cosine just past 1, where acos gives NaN, hence the
// clamp; a vector of no length counts as angle 0.
float AngleBetween(const engine::Vec3& a, const engine::Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

engine::Quat Blend(const engine::Quat& from, const engine::Quat& to, float t) {
    return glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace

void LookAtPlayer::LateUpdate() {
    const engine::GameObject* player = playerTransform.get();
    if (!player) return;
    const engine::Vec3 own = transform().position();
    const engine::Vec3 seen = player->transform.position();
    distance = glm::distance(own, seen);

    engine::Component* animator = characterAnimator.get();
    if (!animator) return;
    // A character with no fighting brain counts as peaceful.
    const auto* ai = animator->gameObject()->GetComponent<engine::SimpleMeleeAI>();
    const bool peaceful = !ai || !ai->aggressive;
    // Set every frame, so the animator resumes once the player is 10 m away or the character turns
    // aggressive.
    animator->SetEnabled(!(distance < kAnimatorPauseDistance && peaceful));

    if (!(distance < kWatchDistance)) return;
    // The limit is measured from the root, because the part's own facing changes as it turns.
    const engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    defaultFacing = root->transform.forward();
    const engine::Vec3 d = seen - own;
    if (glm::dot(d, d) < 1e-10f) return;  // standing on the same spot: nowhere to look
    const float angle = AngleBetween(d, defaultFacing);
    engine::Quat wanted = engine::LookRotation(d);
    // With the player 120 degrees off and a limit of 60, the blend factor is 0.5, which stops the
    // look about 60 degrees from the root's facing.
    if (angle > angleLimit) wanted = Blend(root->transform.rotation(), wanted, angleLimit / angle);
    // At damping 3 and a frame of 0.02 s this covers 6% of the remaining turn; the clamp in Blend
    // keeps a long frame from overshooting.
    transform().SetRotation(Blend(transform().rotation(), wanted, engine::Time::deltaTime() * rotationDamping));
}

REFLECT(LookAtPlayer) {
    r.Field("playerTransform", &LookAtPlayer::playerTransform);
    r.Field("defaultFacing", &LookAtPlayer::defaultFacing);
    r.Field("angleLimit", &LookAtPlayer::angleLimit);
    r.Field("rotationDamping", &LookAtPlayer::rotationDamping);
    r.Field("distance", &LookAtPlayer::distance);
    r.Field("characterAnimator", &LookAtPlayer::characterAnimator);
}
