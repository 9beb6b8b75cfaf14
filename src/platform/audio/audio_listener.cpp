/*
 * Holds the master volume and pause flag as globals, shared by all listeners and usable without
 * one.
 */
#include "platform/audio/audio_listener.h"

#include <cmath>

#include "platform/core/reflection.h"

namespace engine {

namespace {
float g_volume = 1.0f;
bool g_pause = false;
}  // namespace

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    // NaN is tested first because it would pass both range checks.
    g_volume = std::isnan(volume) ? 0.0f : (volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume));
}

bool AudioListener::pause() { return g_pause; }
void AudioListener::SetPause(bool paused) { g_pause = paused; }

// Registers nothing; the cast marks the parameter as deliberately unused.
REFLECT(AudioListener) { (void)r; }

}  // namespace engine
