#include "merge/merge_effect.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

void MergeEffect::OnEnable() {
    // A burst is built hidden under its unit and shown when it plays: its time starts then.
    if (scheduled_) return;
    scheduled_ = true;
    engine::Destroy(gameObject(), lifetime > 0.0f ? lifetime : 0.0f);
}

void MergeEffect::Update() {
    if (speed != 0.0f) transform().Translate(transform().forward() * (speed * engine::Time::deltaTime()));
}

REFLECT(MergeEffect) {
    r.Field("speed", &MergeEffect::speed);
    r.Field("lifetime", &MergeEffect::lifetime);
}
