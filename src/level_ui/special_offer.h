// The special-offer pop-up of the offer cycle: all three boosts for one rewarded video. It
// stops the game clock while it is shown.
#pragma once

#include "platform/core/component.h"

class SpecialOffer : public engine::Component {
    COMPONENT(SpecialOffer)
public:
    void OnEnable() override;

    void onPress_Claim();
    void GivePowerUps();
    void onPress_NoThanks();
};
