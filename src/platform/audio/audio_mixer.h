// The mixer: sums the sounding voices into interleaved stereo float frames for a device.
// The main thread tells it once a frame which voices should sound; the device thread pulls
// frames and runs the voices on its own sample clock, so playback does not stutter with the
// frame rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

struct Voice {
    uint64_t id = 0;  // one playback: a Play, a seek or a one-shot
    AudioClipPtr clip;
    double position = 0.0;  // in clip samples
    float gain = 1.0f;      // source volume x one-shot scale; 0 when muted
    float pitch = 1.0f;     // 0 or below holds the voice still
    bool loop = false;
    bool finished = false;  // reached the end of a clip that does not loop
};

// Writes `frames` interleaved stereo frames at `outputRate` into `out` (2 x frames floats):
// every voice resampled linearly, times its gain and `master` (both clamped to 0..1), summed
// and clipped to -1..1. The voices advance; one that reaches the end of its clip without
// looping is marked finished and adds nothing more.
void MixVoices(std::vector<Voice>& voices, float master, int outputRate, float* out, size_t frames);

class AudioMixer {
public:
    explicit AudioMixer(int outputRate = 48000);

    // Main thread: the voices that should sound now. A voice the mixer already runs (same id)
    // keeps its own position and takes the new gain, pitch and loop; a new id starts at the
    // position given; a voice left out stops.
    void Submit(std::vector<Voice> voices, float master);
    // Device thread: the next `frames` stereo frames.
    void Render(float* out, size_t frames);

    void SetOutputRate(int rate);
    int outputRate() const;
    // Voices not yet finished.
    size_t soundingVoices() const;

private:
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;  // sorted by id
    float master_ = 1.0f;
    int rate_;
};

}  // namespace engine
