/*
 * Connects the audio sources to an output through the mixer. The constructor opens the back end
 * with a callback into mixer_ and falls back to the null one, so backend_ is set from then on.
 * Each frame BeginFrame moves the sources' clocks and EndFrame submits their voices, with Held
 * gating both.
 */
#include "platform/audio/audio_system.h"

#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : mixer_(kOutputRate), backend_(std::move(backend)) {
    auto pull = [this](float* out, size_t frames) { mixer_.Render(out, frames); };
    if (backend_ && !backend_->Open(kOutputRate, pull)) {
        Log("Audio output '" + std::string(backend_->name()) + "' could not be opened; playing silently.");
        backend_.reset();
    }
    if (!backend_) {
        backend_ = std::make_unique<NullAudioBackend>();
        backend_->Open(kOutputRate, pull);
    }
    // The device may run at another rate than the one asked for, and pitch would shift if the
    // mixer kept the old one.
    mixer_.SetOutputRate(backend_->sampleRate());
}

// The callback captures this, so pulling must end before the members go.
AudioSystem::~AudioSystem() { backend_->Close(); }

bool AudioSystem::Held() const {
    return AudioListener::pause() || (World::HasCurrent() && World::Current().applicationPaused());
}

void AudioSystem::BeginFrame() {
    if (!World::HasCurrent() || Held()) return;
    World& w = World::Current();
    const double dt = w.time().unscaledDeltaTime;
    // The registry spans all worlds, so sources outside the current one are skipped.
    for (AudioSource* s : AudioSource::All())
        if (s->alive() && s->gameObject() && s->gameObject()->world() == &w) s->Advance(dt);
}

void AudioSystem::EndFrame() {
    scratch_.clear();
    if (World::HasCurrent() && !Held()) {
        World& w = World::Current();
        for (AudioSource* s : AudioSource::All())
            if (s->alive() && s->gameObject() && s->gameObject()->world() == &w) s->CollectVoices(scratch_);
    }
    // Also runs while held: the empty list stops every voice, and on resuming each one is new to
    // the mixer and starts from its source's time.
    mixer_.Submit(scratch_, AudioListener::volume());
}

}  // namespace engine
