/*
 * Sends the ad request on enable, before the sound flag is looked at, so a silent setup still
 * asks. The muted channels are remembered between enable and disable through one list of handles,
 * refilled on each enable.
 */
#include "ads/show_interstitial_ad.h"

#include "ads/iron_source_ads_manager.h"
#include "audio/sound_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"

void ShowInterstitialAd::OnEnable() {
    if (auto ads = IronSourceAdsManager::Instance) ads->ShowInterstitial(name);
    if (!shouldDisableSound) return;
    aSources.clear();
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
        // The music channel is listed and switched off here too, then switched back on after the
        // loop.
        aSources.emplace_back(source);
        source->SetEnabled(false);
    }
    // The music plays on under the ad.
    if (auto sound = SoundManager::instance; sound && sound->bgmAudioSource) sound->bgmAudioSource->SetEnabled(true);
}

void ShowInterstitialAd::OnDisable() {
    if (!shouldDisableSound) return;
    // Handles are tested because a channel may be gone by now.
    for (auto& source : aSources)
        if (source) source->SetEnabled(true);
}

void ShowInterstitialAd::LoadInterstitial() {}

REFLECT(ShowInterstitialAd) {
    r.Field("name", &ShowInterstitialAd::name);
    r.Field("shouldDisableSound", &ShowInterstitialAd::shouldDisableSound);
    r.Field("aSources", &ShowInterstitialAd::aSources);
    r.Op("LoadInterstitial", &ShowInterstitialAd::LoadInterstitial);
}
