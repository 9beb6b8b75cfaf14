// Sound out of the machine's audio device through SDL: the device thread pulls stereo float
// frames from the mixer. Where no device can be opened (a server, Xvfb) Open says so and
// the sound system plays silently.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/audio/audio_backend.h"

namespace app {

class SdlAudioBackend final : public engine::AudioBackend {
public:
    ~SdlAudioBackend() override { Close(); }
    bool Open(int sampleRate, PullFn pull) override;
    void Close() override;
    int sampleRate() const override { return rate_; }
    std::string_view name() const override { return "sdl"; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    PullFn pull_;
    int rate_ = 48000;
    bool started_ = false;
};

std::unique_ptr<engine::AudioBackend> MakeSdlAudioBackend();

}  // namespace app
