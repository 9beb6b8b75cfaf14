// A sound: mono float samples at one sample rate. Clips are immutable once made and shared
// between the sources that play them and the mixer thread, so they travel as shared_ptr.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // A rate below 1 is taken as 1, so a clip's length is always defined.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return rate_; }  // samples per second
    const std::vector<float>& samples() const { return samples_; }
    size_t sampleCount() const { return samples_.size(); }
    float length() const { return length_; }  // seconds

private:
    std::string name_;
    int rate_;
    std::vector<float> samples_;
    float length_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
