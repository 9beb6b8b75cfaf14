// An audio channel on a scene object: one clip played from the beginning, plus one-shots
// layered over it. Playback runs on real time (slow motion and a paused game do not stretch
// sounds); the audio system advances every source once a frame.
//
// A source that is switched off (disabled, or its object deactivated) falls silent and holds
// its place; switched back on it carries on where it was, or, when it was not playing and
// `playOnAwake` is set, starts its clip. Play on a switched-off source does nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"

namespace engine {

class AudioSource : public Component {
    COMPONENT(AudioSource)
public:
    AudioSource();
    ~AudioSource() override;

    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1; other values are clamped when mixed
    float pitch = 1.0f;   // playback speed; 0 or below holds the sound still
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;  // silent, but time still runs

    // Starts `clip` from its beginning, replacing what was playing. Without a clip nothing
    // sounds and isPlaying stays false.
    void Play();
    // Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever is playing, at volume x volumeScale. It ends at the end
    // of that clip and is not affected by `loop` or by a later Play.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding (not paused, not switched off). Replacing `clip`
    // while it plays stops the old one.
    bool isPlaying() const;
    float time() const { return static_cast<float>(time_); }
    // Seeks within the playing clip (clamped to its length).
    void SetTime(float seconds);

    void OnEnable() override;

    // Runs playback on by `seconds` of real time: the audio system's call.
    void Advance(double seconds);
    // Appends the voices this source sounds with now.
    void CollectVoices(std::vector<Voice>& out) const;

    // Every source that exists, live or not, in no fixed order.
    static const std::vector<AudioSource*>& All();

private:
    struct Shot {
        uint64_t id;
        AudioClipPtr clip;
        double time;
        float scale;
    };
    bool MainPlaying() const;

    AudioClipPtr playingClip_;  // the clip Play started; a different `clip` means stopped
    uint64_t playId_ = 0;
    double time_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<Shot> shots_;
    size_t registryIndex_ = 0;
};

}  // namespace engine
