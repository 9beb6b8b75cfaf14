/*
 * Builds a clip and works out its length: 24000 samples at 48000 Hz last 0.5 seconds.
 */
#include "platform/audio/audio_clip.h"

namespace engine {

// length_ reads rate_ and samples_, so it must stay declared after both.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      rate_(sampleRate < 1 ? 1 : sampleRate),
      samples_(std::move(samples)),
      length_(static_cast<float>(static_cast<double>(samples_.size()) / rate_)) {}

}  // namespace engine
