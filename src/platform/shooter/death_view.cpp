/*
 * Plays the player's death from a single clock, deadFor_, which is negative while alive. Update
 * advances it and derives both the model's tilt and the cover's alpha from it; Stand resets all
 * three.
 */
#include "platform/shooter/death_view.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/ui/image.h"

namespace engine {
namespace {

void Shown(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

void DeathView::Start() {
    // The rotation must be captured before Stand, which writes standing_ back to the model.
    if (GameObject* m = model.get()) standing_ = m->transform.localRotation;
    Stand();
}

void DeathView::Stand() {
    deadFor_ = -1.0f;
    if (GameObject* m = model.get()) m->transform.localRotation = standing_;
    if (Image* d = dim.get()) {
        d->color.a = 0.0f;
        Shown(d->gameObject(), false);
    }
}

void DeathView::Update() {
    const ThirdPersonController* p = player.get();
    const bool dead = p && p->IsDead();
    if (!dead) {
        // Runs once on revival; on other living frames the model's rotation is left alone.
        if (deadFor_ >= 0.0f) Stand();
        return;
    }
    // Lifts the -1 of the living state to 0, so the first dead frame counts just its own time.
    deadFor_ = std::max(0.0f, deadFor_) + Time::deltaTime();
    if (GameObject* m = model.get()) {
        // Backwards onto the ground, quick at first and settling as it lands.
        const float t = fallSeconds > 0.0f ? std::min(1.0f, deadFor_ / fallSeconds) : 1.0f;
        const float eased = t * t * (3.0f - 2.0f * t);
        // Built from standing_ each frame, so the tilt does not pile up: -44 degrees at half of
        // fallSeconds, -88 at the end.
        m->transform.localRotation = standing_ * glm::angleAxis(glm::radians(-88.0f * eased), Vec3(1.0f, 0.0f, 0.0f));
    }
    if (Image* d = dim.get()) {
        Shown(d->gameObject(), true);
        d->color.a = dimAlpha * (dimSeconds > 0.0f ? std::min(1.0f, deadFor_ / dimSeconds) : 1.0f);
    }
}

REFLECT(DeathView) {
    r.Field("player", &DeathView::player);
    r.Field("model", &DeathView::model);
    r.Field("dim", &DeathView::dim);
    r.Getter<float>("deadFor", [](DeathView& v) { return v.deadFor(); });
}

}  // namespace engine
