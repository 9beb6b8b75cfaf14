// The game's one place for music and shared sound effects. Callers play a sound by name of the
// operation and never touch the channels. The music and sound switches live only in the
// profile and are applied to the channels every frame.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

class SoundManager : public engine::Component {
    COMPONENT(SoundManager)
public:
    static engine::Handle<SoundManager> instance;

    engine::Handle<engine::AudioSource> uiAudioSource;    // clicks, pop-ups, praise voices
    engine::Handle<engine::AudioSource> bgmAudioSource;   // music and the player-death sound
    engine::Handle<engine::AudioSource> BossAudioSource;  // boss attack, roar and death
    engine::Handle<engine::AudioSource> OtherSFXSource;   // wheel, coins, elephant, alert

    engine::AudioClipPtr click, menuBgm, gameplayBgm, SpinWheel, CoinEffect, PunchSound, Perfect, Amazing, DieCat,
        Fantastic, GrimaceAttack, grimaceRoar, grimaceDeath, KnifeAttack, Victory, PlayerDie, LevelFail,
        PopUpPanelSound, DangerAlert, headShot, ElephantSound;

    void Awake() override;
    void Update() override;

    void PlayClickSound();
    void PlayPopUpSound();
    void PlayVictorySound();
    void PlayheadShotSound();
    void PlayPunchEffectSound();
    void PlayknifeAttackSound();
    void PlayDeathSound(int index);
    void PlayMenuBGM();
    void PlayGameplayBGM();
    void PlayLevelFailBGM();
    void StopGamePlayBGM();
    void PlayDieSound();
    void DisableMusic();
    void PlayGrimaceEffectSound();
    void PlayGrimaceRoarEffectSound();
    void PlayGrimaceDeathEffectSound();
    void PlaySpinSound();
    void PlayCoinsEffectSound();
    void PlayElephantEffectSound();

private:
    static void PlayOn(const engine::Handle<engine::AudioSource>& channel, const engine::AudioClipPtr& clip);
};
