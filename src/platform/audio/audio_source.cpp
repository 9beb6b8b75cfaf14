/*
 * Keeps each source's own clock in seconds and turns it into voices for the mixer. Play, SetTime
 * and PlayOneShot draw fresh ids, by which the mixer tells a new playback from one it is already
 * running. Advance moves the clocks and drops what has ended, and CollectVoices then lists what is
 * left. Every source enters a shared registry on construction and leaves it on destruction.
 */
#include "platform/audio/audio_source.h"

#include <cmath>
#include <string>

#include "platform/core/reflection.h"

namespace engine {

namespace {

// Never freed: a source torn down during exit must still find it.
std::vector<AudioSource*>& Registry() {
    static auto* all = new std::vector<AudioSource*>;
    return *all;
}

// Ids start at 1 and rise, so a source's initial playId_ of 0 matches no playback. The counter has
// no lock, so calls must not overlap across threads.
uint64_t NextPlayId() {
    static uint64_t next = 0;
    return ++next;
}

double Seconds(const AudioClip& c) { return static_cast<double>(c.sampleCount()) / c.frequency(); }

// Treats zero, negative and NaN pitch as standing still, as the mixer does, so both clocks agree.
double Speed(float pitch) { return pitch > 0.0f ? pitch : 0.0; }

}  // namespace

AudioSource::AudioSource() {
    // Taken before the push, so it equals the slot this source is about to fill.
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

AudioSource::~AudioSource() {
    auto& all = Registry();
    // Removes in constant time by moving the last source into this slot and correcting its index.
    // When this source is itself the last, both assignments change nothing.
    all[registryIndex_] = all.back();
    all[registryIndex_]->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    playingClip_ = clip;
    playId_ = NextPlayId();
    time_ = 0.0;
    paused_ = false;
    // An empty clip never counts as playing, which also keeps its zero length out of the fmod in
    // Advance.
    playing_ = clip && clip->sampleCount() > 0;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    playingClip_.reset();
    shots_.clear();
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot || oneShot->sampleCount() == 0) return;
    shots_.push_back({NextPlayId(), std::move(oneShot), 0.0, volumeScale});
}

// Comparing with the clip Play started makes a swapped or cleared `clip` count as stopped at once,
// before Advance tidies up.
bool AudioSource::MainPlaying() const { return playing_ && clip && clip == playingClip_; }

bool AudioSource::isPlaying() const { return isActiveAndEnabled() && !paused_ && (MainPlaying() || !shots_.empty()); }

void AudioSource::SetTime(float seconds) {
    if (!MainPlaying()) return;
    const double len = Seconds(*clip);
    double t = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    // Seeking to or past the end lands just below the length, so the next Advance ends or wraps
    // the clip in the usual way.
    time_ = t < len ? t : std::nextafter(len, 0.0);
    playId_ = NextPlayId();  // the mixer starts this playback afresh at the new place
}

void AudioSource::OnEnable() {
    // A clip interrupted by switching off is still MainPlaying here, so it keeps its time instead
    // of restarting.
    if (!MainPlaying() && playOnAwake && clip) Play();
}

void AudioSource::Advance(double seconds) {
    // The negated test also turns away NaN.
    if (!isActiveAndEnabled() || paused_ || !(seconds > 0.0)) return;
    const double step = seconds * Speed(pitch);
    if (playing_ && !MainPlaying()) {
        playing_ = false;  // the clip was swapped or cleared under it
        time_ = 0.0;
    } else if (playing_) {
        const double len = Seconds(*clip);
        time_ += step;
        if (time_ >= len) {
            if (loop) {
                // Keeps the overshoot: in a 2 second clip, 1.9 plus 0.3 continues at 0.2.
                time_ = std::fmod(time_, len);
            } else {
                playing_ = false;
                time_ = 0.0;
            }
        }
    }
    for (Shot& s : shots_) s.time += step;
    // One-shots end by their own clip's length, whatever `loop` says.
    std::erase_if(shots_, [](const Shot& s) { return s.time >= Seconds(*s.clip); });
}

void AudioSource::CollectVoices(std::vector<Voice>& out) const {
    if (!isActiveAndEnabled() || paused_) return;
    // A muted source still submits its voices, at gain 0, so the mixer keeps their positions
    // moving.
    const float gain = mute ? 0.0f : volume;
    // Seconds become clip samples: 0.5 at 44100 Hz is position 22050. The mixer uses this just for
    // an id it is not already running.
    if (MainPlaying()) out.push_back({playId_, clip, time_ * clip->frequency(), gain, pitch, loop, false});
    for (const Shot& s : shots_)
        out.push_back({s.id, s.clip, s.time * s.clip->frequency(), gain * s.scale, pitch, false, false});
}

REFLECT(AudioSource) {
    r.Field("volume", &AudioSource::volume);
    r.Field("pitch", &AudioSource::pitch);
    r.Field("loop", &AudioSource::loop);
    r.Field("playOnAwake", &AudioSource::playOnAwake);
    r.Field("mute", &AudioSource::mute);
    r.Getter<bool>("isPlaying", [](AudioSource& s) { return s.isPlaying(); });
    r.Getter<float>("time", [](AudioSource& s) { return s.time(); });
    r.Getter<std::string>("clip", [](AudioSource& s) { return s.clip ? s.clip->name() : std::string(); });
    r.Op("Play", &AudioSource::Play);
    r.Op("Stop", &AudioSource::Stop);
}

}  // namespace engine
