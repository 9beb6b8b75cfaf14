/*
 * Keeps the pull callback and runs it on the caller's own thread when Render is called.
 */
#include "platform/audio/audio_backend.h"

namespace engine {

bool NullAudioBackend::Open(int sampleRate, PullFn pull) {
    rate_ = sampleRate < 1 ? 1 : sampleRate;
    pull_ = std::move(pull);
    return true;
}

std::vector<float> NullAudioBackend::Render(size_t frames) {
    std::vector<float> out;
    if (!pull_) return out;
    // Zeroed first, so samples the callback leaves unwritten are silent.
    out.assign(2 * frames, 0.0f);
    pull_(out.data(), frames);
    return out;
}

}  // namespace engine
