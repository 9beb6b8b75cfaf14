/*
 * Turns drops in the player's health into the alpha of an edge picture. Each frame first fades the
 * strength, then lets a hit or the low-health pulse raise it, and finally writes it to the image.
 */
#include "platform/shooter/damage_edge.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/ui/image.h"

namespace engine {

void DamageEdge::Update() {
    ThirdPersonController* p = player.get();
    if (!p) p = World::Current().FindObjectOfType<ThirdPersonController>();
    const float dt = Time::unscaledDeltaTime();
    // Fading comes before the hit test, so a hit's own frame shows full strength. At 0.6 seconds,
    // a 0.03 second frame takes off 0.05.
    strength_ = std::max(0.0f, strength_ - (fadeSeconds > 0.0f ? dt / fadeSeconds : 1.0f));
    if (p) {
        // A negative lastHealth_ means no reading yet, so the first frame cannot count as a hit.
        if (lastHealth_ >= 0.0f && p->health < lastHealth_) strength_ = 1.0f;
        lastHealth_ = p->health;
        // A dead player's screen dims instead.
        if (!p->IsDead() && p->maxHealth > 0.0f && p->health < p->maxHealth * lowHealth) {
            pulse_ += dt;
            const float beat = 0.3f + 0.15f * static_cast<float>(std::sin(pulse_ * 5.0));
            // The beat swings between 0.15 and 0.45; taking the larger value keeps it from cutting
            // a fresh flare short.
            strength_ = std::max(strength_, beat);
        }
    }
    Image* img = edge.get();
    if (!img) return;
    img->color.a = strength_ * peakAlpha;
    const bool shown = img->color.a > 0.0f;
    if (img->gameObject()->activeSelf() != shown) img->gameObject()->SetActive(shown);
}

REFLECT(DamageEdge) {
    r.Field("player", &DamageEdge::player);
    r.Field("edge", &DamageEdge::edge);
    r.Getter<float>("strength", [](DamageEdge& e) { return e.strength(); });
}

}  // namespace engine
