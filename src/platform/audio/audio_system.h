// Runs every audio source of the current world on real time and feeds the mixer. At the start
// of a frame the sources advance by the real time since the last one (a sound ends there when
// its clip ends, unless it loops); at its end the sounding voices go to the mixer, which the
// back end pulls from. While the application is paused or AudioListener::pause is set, nothing
// advances and nothing sounds.
#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/system.h"

namespace engine {

class AudioSystem : public System {
public:
    static constexpr int kOutputRate = 48000;

    // Without a back end (or when it cannot open) the null back end is used.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    void BeginFrame() override;
    void EndFrame() override;

    AudioBackend& backend() { return *backend_; }
    AudioMixer& mixer() { return mixer_; }

private:
    bool Held() const;

    AudioMixer mixer_;  // declared first: the back end, which calls into it, stops first
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> scratch_;
};

}  // namespace engine
