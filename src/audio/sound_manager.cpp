/*
 * Plays music and effects by putting a clip on one of four channels and starting it. Awake claims
 * the shared instance and sets up the stored switches on the first run; from then on Update
 * rewrites the channel volumes from the profile each frame. Most play methods therefore do not
 * check the switches and rely on the volume to mute them. The choice of channel decides which
 * switch governs a sound and which other sounds it replaces.
 */
#include "audio/sound_manager.h"

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "profile/profile_keys.h"

using engine::PlayerPrefs;

engine::Handle<SoundManager> SoundManager::instance;

void SoundManager::Awake() {
    // The slot is taken only while it is empty, so the first service to wake keeps it.
    if (!instance) instance = this;
    // Every sound service survives scene loads; a second one lives on without being shared.
    engine::DontDestroyOnLoad(gameObject());
    // Zero means the defaults have not been written yet; the other branch stores 1 so that they
    // are written only once.
    if (PlayerPrefs::GetInt(keys::FirstSettings) != 0) {
        // The stored value is applied as it is until Update snaps it: a stored 0.5 gives a volume
        // of 0.5 here and 0 after the first Update.
        if (bgmAudioSource) bgmAudioSource->volume = PlayerPrefs::GetFloat(keys::musicValue);
        if (uiAudioSource) uiAudioSource->volume = PlayerPrefs::GetFloat(keys::soundValue);
    } else {
        PlayerPrefs::SetInt(keys::FirstSettings, 1);
        // The switches must be stored as exactly 1, since Update treats any other value as off.
        PlayerPrefs::SetFloat(keys::musicValue, 1.0f);
        PlayerPrefs::SetFloat(keys::soundValue, 1.0f);
        PlayerPrefs::SetFloat(keys::sensitivityValue, 1.0f);
        if (bgmAudioSource) bgmAudioSource->volume = 1.0f;
        if (uiAudioSource) uiAudioSource->volume = 1.0f;
    }
}

void SoundManager::Update() {
    // Exactly 1.0 is on; anything else is off.
    if (bgmAudioSource) bgmAudioSource->volume = PlayerPrefs::GetFloat(keys::musicValue) == 1.0f ? 1.0f : 0.0f;
    const bool soundOn = PlayerPrefs::GetFloat(keys::soundValue) == 1.0f;
    if (uiAudioSource) uiAudioSource->volume = soundOn ? 1.0f : 0.0f;
    if (BossAudioSource) BossAudioSource->volume = soundOn ? 1.0f : 0.0f;
    // Effects on this channel play at 0.8, a little below the others.
    if (OtherSFXSource) OtherSFXSource->volume = soundOn ? 0.8f : 0.0f;
}

void SoundManager::PlayOn(const engine::Handle<engine::AudioSource>& channel, const engine::AudioClipPtr& clip) {
    // A channel that is not connected makes the sound a silent no-op, so callers need no check.
    if (!channel) return;
    // The clip is set before Play, or the channel would start the one it held before. A channel
    // holds one clip, so each new sound displaces the last one given to it.
    channel->clip = clip;
    channel->Play();
}

void SoundManager::PlayClickSound() {
    // A click is not started at all when the switch is 0, so it does not displace the clip already
    // on the UI channel.
    if (PlayerPrefs::GetFloat(keys::soundValue) != 0.0f) PlayOn(uiAudioSource, click);
}
void SoundManager::PlayPopUpSound() { PlayOn(uiAudioSource, PopUpPanelSound); }
void SoundManager::PlayVictorySound() { PlayOn(uiAudioSource, Victory); }
void SoundManager::PlayheadShotSound() { PlayOn(uiAudioSource, headShot); }
void SoundManager::PlayPunchEffectSound() { PlayOn(uiAudioSource, PunchSound); }
void SoundManager::PlayknifeAttackSound() { PlayOn(uiAudioSource, KnifeAttack); }

// Maps an announcement number to a voice: 2 plays Fantastic, while 4 or -1 leaves the channel and
// its clip untouched.
void SoundManager::PlayDeathSound(int index) {
    switch (index) {
        case 0: PlayOn(uiAudioSource, Perfect); break;
        case 1: PlayOn(uiAudioSource, Amazing); break;
        case 2: PlayOn(uiAudioSource, Fantastic); break;
        case 3: PlayOn(uiAudioSource, DieCat); break;
        default: break;  // no voice for other announcements
    }
}

// The music tracks share one channel, so starting one replaces another without a stop in between.
void SoundManager::PlayMenuBGM() { PlayOn(bgmAudioSource, menuBgm); }
void SoundManager::PlayGameplayBGM() { PlayOn(bgmAudioSource, gameplayBgm); }
void SoundManager::PlayLevelFailBGM() { PlayOn(bgmAudioSource, LevelFail); }
void SoundManager::StopGamePlayBGM() { PlayOn(bgmAudioSource, nullptr); }  // the empty channel is silence
// Being on the music channel, this takes the place of the level music and follows the music
// switch, not the sound switch.
void SoundManager::PlayDieSound() { PlayOn(bgmAudioSource, PlayerDie); }

void SoundManager::DisableMusic() {
    // The stored switch is left alone; only the channel's volume changes.
    if (bgmAudioSource) bgmAudioSource->volume = 0.0f;  // the next frame's switch update restores it
}

void SoundManager::PlayGrimaceEffectSound() { PlayOn(BossAudioSource, GrimaceAttack); }
void SoundManager::PlayGrimaceRoarEffectSound() {
    // Roar and alert go to separate channels so that both can be heard; on a single channel the
    // second would replace the first.
    PlayOn(BossAudioSource, grimaceRoar);
    PlayOn(OtherSFXSource, DangerAlert);
}
void SoundManager::PlayGrimaceDeathEffectSound() { PlayOn(BossAudioSource, grimaceDeath); }
// Wheel, coins, elephant and the roar's alert share this channel, so coins awarded during a spin
// replace the wheel's clip.
void SoundManager::PlaySpinSound() { PlayOn(OtherSFXSource, SpinWheel); }
void SoundManager::PlayCoinsEffectSound() { PlayOn(OtherSFXSource, CoinEffect); }
void SoundManager::PlayElephantEffectSound() { PlayOn(OtherSFXSource, ElephantSound); }

// Only the channels are registered as fields; the clips and the shared instance are not reachable
// by name through this table.
REFLECT(SoundManager) {
    r.Field("uiAudioSource", &SoundManager::uiAudioSource);
    r.Field("bgmAudioSource", &SoundManager::bgmAudioSource);
    r.Field("BossAudioSource", &SoundManager::BossAudioSource);
    r.Field("OtherSFXSource", &SoundManager::OtherSFXSource);
    r.Op("PlayClickSound", &SoundManager::PlayClickSound);
    r.Op("PlayPopUpSound", &SoundManager::PlayPopUpSound);
    r.Op("PlayVictorySound", &SoundManager::PlayVictorySound);
    r.Op("PlayheadShotSound", &SoundManager::PlayheadShotSound);
    r.Op("PlayPunchEffectSound", &SoundManager::PlayPunchEffectSound);
    r.Op("PlayknifeAttackSound", &SoundManager::PlayknifeAttackSound);
    r.Op("PlayDeathSound", &SoundManager::PlayDeathSound);
    r.Op("PlayMenuBGM", &SoundManager::PlayMenuBGM);
    r.Op("PlayGameplayBGM", &SoundManager::PlayGameplayBGM);
    r.Op("PlayLevelFailBGM", &SoundManager::PlayLevelFailBGM);
    r.Op("StopGamePlayBGM", &SoundManager::StopGamePlayBGM);
    r.Op("PlayDieSound", &SoundManager::PlayDieSound);
    r.Op("DisableMusic", &SoundManager::DisableMusic);
    r.Op("PlayGrimaceEffectSound", &SoundManager::PlayGrimaceEffectSound);
    r.Op("PlayGrimaceRoarEffectSound", &SoundManager::PlayGrimaceRoarEffectSound);
    r.Op("PlayGrimaceDeathEffectSound", &SoundManager::PlayGrimaceDeathEffectSound);
    r.Op("PlaySpinSound", &SoundManager::PlaySpinSound);
    r.Op("PlayCoinsEffectSound", &SoundManager::PlayCoinsEffectSound);
    r.Op("PlayElephantEffectSound", &SoundManager::PlayElephantEffectSound);
}
