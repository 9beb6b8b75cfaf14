// The ears of the scene. Its statics are the master controls of all sound: volume scales
// every source, pause holds every source where it is and silences the output.
#pragma once

#include "platform/core/component.h"

namespace engine {

class AudioListener : public Component {
    COMPONENT(AudioListener)
public:
    static float volume();
    static void SetVolume(float volume);  // clamped to 0..1
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
