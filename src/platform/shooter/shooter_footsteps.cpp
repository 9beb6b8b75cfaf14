/*
 * Turns a character's movement over the ground into counted footsteps with sound. Awake makes sure
 * there is an AudioSource, Start records the position the first Update measures from, and Update
 * saves up horizontal distance in walked_.
 */
#include "platform/shooter/shooter_footsteps.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/reflection.h"
#include "platform/shooter/shooter_hooks.h"

namespace engine {

void ShooterFootsteps::Awake() {
    if (!GetComponent<AudioSource>()) {
        auto* s = gameObject()->AddComponent<AudioSource>();
        s->playOnAwake = false;
    }
}

void ShooterFootsteps::Start() { last_ = transform().position(); }

void ShooterFootsteps::Update() {
    Vec3 now = transform().position();
    Vec3 d = now - last_;
    d.y = 0.0f;
    last_ = now;
    float moved = glm::length(d);
    // last_ has already moved on, so a teleport is not counted next frame either. A zero
    // stepDistance would keep the loop below running forever.
    if (moved > teleportDistance || !(stepDistance > 0.0f)) return;
    walked_ += moved;
    // With stepDistance 1.6, 1.5 m saved plus 0.3 m moved gives one step and leaves 0.2 m.
    while (walked_ >= stepDistance) {
        walked_ -= stepDistance;
        ++steps;
        if (!ShooterHooks::MayPlay(ShooterSound::Footstep)) continue;
        AudioClipPtr c = clip ? clip : ClipSynth::Get("footstep");
        if (AudioSource* s = GetComponent<AudioSource>(); s && c) {
            s->PlayOneShot(c, volume);
            ++soundsPlayed;
        }
    }
}

REFLECT(ShooterFootsteps) {
    r.Field("stepDistance", &ShooterFootsteps::stepDistance);
    r.Field("volume", &ShooterFootsteps::volume);
    r.Field("steps", &ShooterFootsteps::steps);
    r.Field("soundsPlayed", &ShooterFootsteps::soundsPlayed);
}

}  // namespace engine
