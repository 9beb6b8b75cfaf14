// The settings panel with the music and sound switches, also the in-level pause menu. The
// in-level variant silences every channel but the music while it is up.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class AudioSource;
}

class SettingsController : public engine::Component {
    COMPONENT(SettingsController)
public:
    engine::Handle<engine::GameObject> OnMusic, OffMusic;       // the music switch's two pictures
    engine::Handle<engine::GameObject> OnSound, OffSound;       // the sound switch's two pictures
    bool isGameplay = false;                                    // the in-level variant
    std::vector<engine::Handle<engine::AudioSource>> aSources;  // channels found when it opened

    void Start() override;
    void Update() override;

    void onPressMusicOnOff(float _value);
    void onPressSoundOnOff(float _value);
    void Handle_CloseBtn();
    void GoToHome();
    void RestartGame();

    // Every audio channel on an object that is up in the loaded scenes, switched on or not.
    static std::vector<engine::AudioSource*> SceneChannels();
};
