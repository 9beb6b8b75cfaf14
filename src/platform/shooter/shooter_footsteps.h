// Footstep sounds for a walking character: one step every `stepDistance` metres walked on
// the ground plane, if ShooterHooks::soundAllowed lets footsteps play. A jump of more than
// `teleportDistance` in one frame (being placed at a spawn point) is not walking.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {

class ShooterFootsteps : public Component {
    COMPONENT(ShooterFootsteps)
public:
    float stepDistance = 1.6f;
    float teleportDistance = 3.0f;
    float volume = 0.6f;
    AudioClipPtr clip;  // the synthesised footstep when unset
    int32_t steps = 0;  // steps taken
    int32_t soundsPlayed = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Vec3 last_{0.0f};
    float walked_ = 0.0f;
};

}  // namespace engine
