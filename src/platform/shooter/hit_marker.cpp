/*
 * Shows hit marks by deadline: Show sets the end time for the head or body mark, and Update
 * compares both with the clock.
 */
#include "platform/shooter/hit_marker.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace engine {
namespace {

void Shown(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

void HitMarker::Flash(bool head) {
    if (HitMarker* marker = World::Current().FindObjectOfType<HitMarker>()) marker->Show(head);
}

void HitMarker::Show(bool head) {
    (head ? headUntil_ : bodyUntil_) = Time::unscaledTime() + showSeconds;
    // Makes the mark visible within this call instead of at the next Update.
    Update();
}

void HitMarker::Update() {
    const double now = Time::unscaledTime();
    const bool head = now < headUntil_;
    Shown(headMark.get(), head);
    // A head hit at 10.00 and a body hit at 10.10 show the head until 10.14, then the body until
    // 10.24.
    Shown(bodyMark.get(), !head && now < bodyUntil_);
}

REFLECT(HitMarker) {
    r.Field("bodyMark", &HitMarker::bodyMark);
    r.Field("headMark", &HitMarker::headMark);
    r.Op("Show", &HitMarker::Show);
}

}  // namespace engine
