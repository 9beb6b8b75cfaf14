/*
 * Opens an SDL audio device and fills its buffers by calling the pull function on SDL's device
 * thread. Open and Close run on the caller's side, and the callback reads pull_ from the other, so
 * pull_ is set before the device opens and cleared only after it has closed.
 */
#include "app/window/sdl_audio_backend.h"

#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace app {

bool SdlAudioBackend::Open(int sampleRate, PullFn pull) {
    // Reopening drops the former device first, even if the new pull function turns out to be
    // empty.
    Close();
    if (!pull) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log(std::string("No sound device: ") + SDL_GetError());
        return false;
    }
    // Set before the device is opened, so that Close on the failure path also gives the subsystem
    // back.
    started_ = true;
    pull_ = std::move(pull);
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms at 48 kHz: short enough for shots to feel immediate
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        engine::Log(std::string("No sound device: ") + SDL_GetError());
        Close();
        return false;
    }
    // Only the frequency may differ from the request; SDL converts format and channels, so the
    // callback can count on stereo floats.
    rate_ = have.freq;
    // SDL opens devices paused; pulling starts here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioBackend::Close() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for the device thread to stop pulling
    device_ = 0;
    pull_ = nullptr;
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    // A frame is one float for each of two channels: 8192 bytes / 8 = 1024 frames.
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    if (b->pull_)
        b->pull_(reinterpret_cast<float*>(stream), frames);
    else
        std::memset(stream, 0, static_cast<size_t>(bytes));
}

std::unique_ptr<engine::AudioBackend> MakeSdlAudioBackend() { return std::make_unique<SdlAudioBackend>(); }

}  // namespace app
