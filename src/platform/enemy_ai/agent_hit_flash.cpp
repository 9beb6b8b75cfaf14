/*
 * Compares game time with the agent's last hurtful hit on each update and repaints the gathered
 * shapes only when the answer changes.
 */
#include "platform/enemy_ai/agent_hit_flash.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/enemy_ai/enemy_agent.h"

namespace engine {

void AgentHitFlash::Start() {
    agent_ = gameObject()->GetComponentInParent<EnemyAgent>();
    GameObject* root = model ? model.get() : gameObject();
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        // parts_ and colours_ share an index, so both must grow together.
        parts_.emplace_back(r);
        colours_.push_back(r->material.color);
    }
}

void AgentHitFlash::Update() {
    const EnemyAgent* agent = agent_.get();
    const bool on = agent && Time::time() - agent->lastHitTime < flashSeconds;
    if (on != lit_) Light(on);
}

void AgentHitFlash::Light(bool on) {
    lit_ = on;
    for (size_t i = 0; i < parts_.size(); ++i) {
        MeshRenderer* r = parts_[i].get();
        if (!r) continue;
        const Color& c = colours_[i];
        const float k = on ? strength : 0.0f;
        // Each channel goes the same share of its way to 1: at strength 0.65 a red of 0.2 becomes
        // 0.72. Off makes k zero, which gives back the stored colour.
        r->material.color = {c.r + (1.0f - c.r) * k, c.g + (1.0f - c.g) * k, c.b + (1.0f - c.b) * k, c.a};
    }
}

REFLECT(AgentHitFlash) {
    r.Field("model", &AgentHitFlash::model);
    r.Field("flashSeconds", &AgentHitFlash::flashSeconds);
    r.Getter<bool>("flashing", [](AgentHitFlash& f) { return f.flashing(); });
}

}  // namespace engine
