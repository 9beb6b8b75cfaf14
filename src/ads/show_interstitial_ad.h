// Asks for an interstitial whenever its scene object is switched on, optionally silencing
// every audio channel of the scene but the music until it is switched off again.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

class ShowInterstitialAd : public engine::Component {
    COMPONENT(ShowInterstitialAd)
public:
    std::string name;  // the placement it asks with
    bool shouldDisableSound = false;
    std::vector<engine::Handle<engine::AudioSource>> aSources;  // the channels it switched off

    void OnEnable() override;
    void OnDisable() override;
    // Kept for scene bindings; asking is done on enable.
    void LoadInterstitial();
};
