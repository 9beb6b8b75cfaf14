// Three buy buttons on the level screen, each a rewarded video for a boost counted down from
// 60 seconds of game time: triple running speed, bullets with damage 100, or 200 extra
// health. While a boost runs its button is off and a badge counts the seconds down.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/template.h"
#include "profile/game_catalogue.h"

namespace engine {
class Button;
class Text;
class ThirdPersonController;
}  // namespace engine

class PowerUps : public engine::Component {
    COMPONENT(PowerUps)
public:
    engine::Template speedPrefab;  // effects copied into the scene at a boost's start; may be unset
    engine::Template damagePrefab;
    engine::Template healthPrefab;
    engine::Handle<engine::Button> speedBtn;
    engine::Handle<engine::Button> damageBtn;
    engine::Handle<engine::Button> healthBtn;
    engine::Handle<engine::Text> speedText;  // each sits in its badge (its parent)
    engine::Handle<engine::Text> damageText;
    engine::Handle<engine::Text> healthText;
    int32_t speedTime = 60;  // seconds left on each counter
    int32_t damageTime = 60;
    int32_t healthTime = 60;
    engine::Handle<engine::ThirdPersonController> playerScr;

    void GainSpeed();
    void GainDamage();
    void GainHealth();
    void ResultOfGainSpeed();
    void ResultOfGainDamage();
    void ResultOfGainHealth();
    void DecreaseSpeedTimer();
    void DecreaseDamageTimer();
    void DecreaseHealthTimer();

    // Where the scene puts one power-up's button, badge text and effect, and what its button calls.
    struct Slot {
        engine::Handle<engine::Button>* button;
        engine::Handle<engine::Text>* text;
        engine::Template* effect;
        void (PowerUps::*buy)();
    };
    Slot SlotOf(catalogue::PowerUp::Kind kind);

private:
    struct Boost {
        engine::Template& prefab;
        engine::Handle<engine::Button>& button;
        engine::Handle<engine::Text>& text;
        int32_t& time;
        void (PowerUps::*countdown)();
    };
    Boost SpeedBoost();
    Boost DamageBoost();
    Boost HealthBoost();
    void StartBoost(const Boost& boost);
    // One countdown step; true when the counter ran out and the boost is over.
    bool CountDown(const Boost& boost);
    void RequestVideo(void (PowerUps::*reward)(), const char* placement);
};
