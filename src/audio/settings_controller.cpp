/*
 * Runs the settings panel, whose switches write to the profile while Update redraws their pictures
 * from it, so the profile is the only state they share with SoundManager. In the in-level variant
 * Start switches audio channels off and Handle_CloseBtn switches them on again. Leaving for
 * another scene goes by registered names through scene_links.
 */
#include "audio/settings_controller.h"

#include "audio/scene_links.h"
#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "profile/constant.h"
#include "profile/profile_keys.h"

using engine::PlayerPrefs;

namespace {

void SetShown(const engine::Handle<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Any non-zero value lets the click through here; PlayClickSound makes the same test again.
void ClickIfSoundOn() {
    if (PlayerPrefs::GetFloat(keys::soundValue) != 0.0f)
        if (auto sound = SoundManager::instance) sound->PlayClickSound();
}

}  // namespace

std::vector<engine::AudioSource*> SettingsController::SceneChannels() {
    std::vector<engine::AudioSource*> out;
    // The search is widened by the true argument and then narrowed to active objects.
    // Handle_CloseBtn depends on it still returning the channels that Start disabled.
    for (auto* s : engine::FindObjectsOfType<engine::AudioSource>(true))
        if (s->gameObject()->activeInHierarchy()) out.push_back(s);
    return out;
}

void SettingsController::Start() {
    // Outside a level the panel leaves the channels alone.
    if (!isGameplay) return;
    aSources.clear();
    for (auto* s : SceneChannels()) {
        aSources.emplace_back(s);
        // This takes in the music channel too if its object is active, which is why it is enabled
        // again after the loop.
        s->SetEnabled(false);
    }
    // The music plays on under the pause menu.
    if (auto sound = SoundManager::instance)
        if (sound->bgmAudioSource) sound->bgmAudioSource->SetEnabled(true);
}

void SettingsController::Update() {
    // Only exactly 1 shows the "on" picture, the same test SoundManager::Update applies: a stored
    // 0.5 shows as off and is muted.
    const bool musicOn = PlayerPrefs::GetFloat(keys::musicValue) == 1.0f;
    SetShown(OnMusic, musicOn);
    SetShown(OffMusic, !musicOn);
    const bool soundOn = PlayerPrefs::GetFloat(keys::soundValue) == 1.0f;
    SetShown(OnSound, soundOn);
    SetShown(OffSound, !soundOn);
}

// Only the profile is written; the pictures follow in this panel's Update and the volume in
// SoundManager's.
void SettingsController::onPressMusicOnOff(float _value) { PlayerPrefs::SetFloat(keys::musicValue, _value); }

void SettingsController::onPressSoundOnOff(float _value) { PlayerPrefs::SetFloat(keys::soundValue, _value); }

void SettingsController::Handle_CloseBtn() {
    ClickIfSoundOn();
    engine::Time::SetTimeScale(1.0f);
    // Searches afresh instead of reading aSources, so every channel on an active object is
    // enabled, whatever its state before the menu opened.
    if (isGameplay)
        for (auto* s : SceneChannels()) s->SetEnabled(true);
    engine::Destroy(gameObject());
}

void SettingsController::GoToHome() {
    ClickIfSoundOn();
    Constant::GunSkinActive = false;
    engine::Time::SetTimeScale(1.0f);
    // The result of each call is ignored, so a missing ad manager does not stop the scene from
    // being requested.
    scene_links::CallOnShared("IronSourceAdsManager", "ShowInterstitial", "Settings_Home");
    scene_links::CallOnShared("UI_Manager", "LoadSceneAsync", "Menu");
}

void SettingsController::RestartGame() {
    engine::Time::SetTimeScale(1.0f);
    scene_links::CallOnShared("IronSourceAdsManager", "ShowInterstitial", "Settings_Restart");
    // Requests "Game" whichever scene is active, where GamePuased::RestartGame chooses by build
    // index.
    scene_links::CallOnShared("UI_Manager", "LoadSceneAsync", "Game");
}

// Operations are looked up by these strings, so a renamed method must keep its string or have its
// callers changed too.
REFLECT(SettingsController) {
    r.Field("OnMusic", &SettingsController::OnMusic);
    r.Field("OffMusic", &SettingsController::OffMusic);
    r.Field("OnSound", &SettingsController::OnSound);
    r.Field("OffSound", &SettingsController::OffSound);
    r.Field("isGameplay", &SettingsController::isGameplay);
    r.Field("aSources", &SettingsController::aSources);
    r.Op("onPressMusicOnOff", &SettingsController::onPressMusicOnOff);
    r.Op("onPressSoundOnOff", &SettingsController::onPressSoundOnOff);
    r.Op("Handle_CloseBtn", &SettingsController::Handle_CloseBtn);
    r.Op("GoToHome", &SettingsController::GoToHome);
    r.Op("RestartGame", &SettingsController::RestartGame);
}
