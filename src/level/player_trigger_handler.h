// The player at a loot box: standing in its lid's trigger shows the reward button, the box's
// gun-tagged trigger says which gun it offers, and a watched video swaps to that gun at once
// and for later levels; the box vanishes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

class PlayerTriggerHandler : public engine::Component {
    COMPONENT(PlayerTriggerHandler)
public:
    engine::Handle<engine::GameObject> RewardBtn;       // the loot-box reward button
    engine::Handle<engine::GameObject> ColliderObject;  // the box stood at

    void OnTriggerEnter(engine::Collider& other) override { Touching(other); }
    void OnTriggerStay(engine::Collider& other) override { Touching(other); }
    void OnTriggerExit(engine::Collider& other) override;

    // Asks for the rewarded video whose payout is ChangeGun.
    void OnPress_ChangeGun();
    void ChangeGun();

private:
    void Touching(engine::Collider& other);
};
