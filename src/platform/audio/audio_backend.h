// Where mixed sound goes. A device back end opens an output and, from its own thread, pulls
// interleaved stereo float frames through the callback it was opened with. The null back end
// (headless runs, tests) opens nothing and pulls only when asked to.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class AudioBackend {
public:
    using PullFn = std::function<void(float* interleavedStereo, size_t frames)>;

    virtual ~AudioBackend() = default;
    // Starts output at `sampleRate` or the nearest rate the device has (sampleRate() tells
    // which). False when no output could be opened; the caller then plays silently.
    virtual bool Open(int sampleRate, PullFn pull) = 0;
    // Stops pulling; no call of the pull function runs after Close returns.
    virtual void Close() = 0;
    virtual int sampleRate() const = 0;
    virtual std::string_view name() const = 0;
};

class NullAudioBackend final : public AudioBackend {
public:
    bool Open(int sampleRate, PullFn pull) override;
    void Close() override { pull_ = nullptr; }
    int sampleRate() const override { return rate_; }
    std::string_view name() const override { return "null"; }

    // Pulls `frames` frames the way a device would; empty when not open.
    std::vector<float> Render(size_t frames);

private:
    PullFn pull_;
    int rate_ = 48000;
};

}  // namespace engine
