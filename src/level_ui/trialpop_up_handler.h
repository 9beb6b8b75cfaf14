// The weapon-trial pop-up of the offer cycle: each gun button equips that gun at once for one
// rewarded video, and the gun stays the stored selected weapon. It stops the game clock while
// it is shown, unless the level is already won.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

class TrialpopUpHandler : public engine::Component {
    COMPONENT(TrialpopUpHandler)
public:
    int32_t gunNumber = 0;  // the gun of the last pressed trial button

    void OnEnable() override;

    void onPress_TrialpopUpGuns(int32_t GunNumber);
    void changeGun();
    void onPress_NoThanks();
};
