/*
 * Resamples and sums voices into stereo frames, and passes the voice list from the submitting
 * thread to the rendering one. Submit replaces the list but carries over the progress of voices
 * whose id is already known, and Render then advances them in place. mutex_ guards the list, the
 * master volume and the rate between the two.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }  // NaN reads as 0

void MixOne(Voice& v, float gain, int outputRate, float* out, size_t frames) {
    const std::vector<float>& s = v.clip->samples();
    const size_t n = s.size();
    if (n == 0) {
        v.finished = true;
        return;
    }
    // Zero, negative and NaN pitch all lead to a step of 0, so the position holds.
    const float pitch = v.pitch > 0.0f ? v.pitch : 0.0f;
    // Clip samples per output frame: a 24000 Hz clip on a 48000 Hz output at pitch 1 moves by 0.5.
    const double step = static_cast<double>(v.clip->frequency()) / outputRate * pitch;
    double pos = v.position;
    // Negated so that NaN is caught too; casting NaN or a negative position to size_t below would
    // be undefined.
    if (!(pos >= 0.0)) pos = 0.0;
    for (size_t f = 0; f < frames; ++f) {
        if (pos >= static_cast<double>(n)) {
            if (!v.loop) {
                v.finished = true;
                break;
            }
            // A remainder, not one subtraction, because a large step can pass a short clip several
            // times: position 23.5 in 10 samples becomes 3.5.
            pos = std::fmod(pos, static_cast<double>(n));
        }
        const size_t i = static_cast<size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i));
        const float a = s[i];
        // The last sample blends into the first when looping, and into silence otherwise.
        const float b = i + 1 < n ? s[i + 1] : (v.loop ? s[0] : 0.0f);
        const float x = (a + (b - a) * frac) * gain;
        out[2 * f] += x;
        out[2 * f + 1] += x;
        pos += step;
    }
    // Settles an end reached on the last frame now, so the voice counts as finished before the
    // next render.
    if (!v.finished && pos >= static_cast<double>(n)) {
        if (v.loop)
            pos = std::fmod(pos, static_cast<double>(n));
        else
            v.finished = true;
    }
    v.position = pos;
}

}  // namespace

void MixVoices(std::vector<Voice>& voices, float master, int outputRate, float* out, size_t frames) {
    // MixOne adds to the buffer, so it has to start at zero.
    std::fill(out, out + 2 * frames, 0.0f);
    if (outputRate < 1) outputRate = 1;
    const float m = Clamp01(master);
    for (Voice& v : voices) {
        if (v.finished || !v.clip) continue;
        MixOne(v, Clamp01(v.gain) * m, outputRate, out, frames);
    }
    for (size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

AudioMixer::AudioMixer(int outputRate) : rate_(outputRate < 1 ? 1 : outputRate) {}

void AudioMixer::Submit(std::vector<Voice> voices, float master) {
    // The merge walks both lists once and needs them in id order; voices_ is sorted because it
    // came through here. Sorting before the lock shortens the renderer's wait.
    std::sort(voices.begin(), voices.end(), [](const Voice& a, const Voice& b) { return a.id < b.id; });
    std::lock_guard lock(mutex_);
    // Merge by id: the device's positions win for voices it is already running.
    size_t j = 0;
    for (Voice& v : voices) {
        while (j < voices_.size() && voices_[j].id < v.id) ++j;
        if (j < voices_.size() && voices_[j].id == v.id) {
            v.position = voices_[j].position;
            // Carried over so that a voice still submitted after the mixer reached its end does
            // not sound again.
            v.finished = voices_[j].finished;
        }
    }
    voices_ = std::move(voices);
    master_ = master;
}

void AudioMixer::Render(float* out, size_t frames) {
    std::lock_guard lock(mutex_);
    MixVoices(voices_, master_, rate_, out, frames);
}

void AudioMixer::SetOutputRate(int rate) {
    std::lock_guard lock(mutex_);
    rate_ = rate < 1 ? 1 : rate;
}

int AudioMixer::outputRate() const {
    std::lock_guard lock(mutex_);
    return rate_;
}

size_t AudioMixer::soundingVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }));
}

}  // namespace engine
