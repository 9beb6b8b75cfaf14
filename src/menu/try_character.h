// The character trial offer: claim tries the last character with a rewarded video.
#pragma once

#include "platform/core/component.h"

class TryCharacter : public engine::Component {
    COMPONENT(TryCharacter)
public:
    void onPress_Claim();
    void onPress_Cross();
};
