#include "level/directional_arrow.h"

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "profile/profile_keys.h"

void DirectionalArrow::OnEnable() {
    // In 64 bits: the largest stored count must not overflow.
    lvlNumber = static_cast<int32_t>(int64_t{engine::PlayerPrefs::GetInt(keys::levelPlayed)} + 1);
}

void DirectionalArrow::Update() {
    // Letter levels (odd "levelPlayed") point at letters.
    const char* tag = lvlNumber % 2 != 0 ? "Enemy" : "Alphabet";
    engine::GameObject* target = engine::World::Current().FindWithTag(tag);
    if (auto* a = arrow.get()) a->SetActive(target != nullptr);
    if (target) transform().LookAt(target->transform.position());
}

REFLECT(DirectionalArrow) {
    r.Field("arrow", &DirectionalArrow::arrow);
    r.Field("lvlNumber", &DirectionalArrow::lvlNumber);
}
