// The camera that follows the player over the shoulder. The player's look drag turns it
// (yaw and pitch, times `sensitivity`); it orbits a pivot above the target at `distance`,
// shifted sideways by `shoulderOffset` so the screen centre passes beside the character.
// The scene puts the engine's Camera on the same object and tags it "MainCamera"; weapons and
// aiming use its screen-centre ray. The camera never enters a wall, a crate or a monster: when
// one comes between it and the pivot it pulls in to stay in front of it, and eases back out
// once the way is clear.
#pragma once

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class ThirdPersonCamera : public Component {
    COMPONENT(ThirdPersonCamera)
public:
    Handle<GameObject> target;    // the object followed; the one tagged "Player" when unset
    float pivotHeight = 1.6f;     // above the target's position
    float distance = 4.0f;        // behind the pivot
    float shoulderOffset = 0.7f;  // to the right of the pivot
    float yaw = 0.0f;             // degrees, 0 looks along +z, positive turns right
    float pitch = 10.0f;          // degrees, positive looks down
    float minPitch = -40.0f;
    float maxPitch = 60.0f;
    float sensitivity = 1.0f;           // degrees of turn per degree of look drag
    bool inputEnabled = true;           // follows the look drag
    bool startBehindTarget = true;      // take the target's facing when starting
    float collisionRadius = 0.25f;      // the room the lens needs in front of anything solid
    float minDistance = 0.1f;           // the closest it pulls in behind the pivot
    float returnSpeed = 5.0f;           // metres per second back out once the way is clear
    int32_t collisionMask = ~(1 << 2);  // layers that stop it (not the "ignore raycast" one)

    // Yaw and pitch at once (pitch clamped), placing the camera now.
    void SetAngles(float yawDegrees, float pitchDegrees);
    // Turns so that the screen centre lies on `point` (as far as the pitch limits allow).
    void AimAt(const Vec3& point);
    // Puts the camera where its angles and the target say.
    void Apply();

    // The ray through the middle of the screen, in whole pixels; along the object's forward
    // when there is no Camera on it.
    Ray CenterRay() const;
    Vec3 pivot() const;
    // How far behind the pivot the camera stands now (at most `distance`).
    float reach() const { return reach_ < 0.0f ? distance : reach_; }

    void Start() override;
    void LateUpdate() override;

private:
    // The free length of the way from `from` along `direction` (unit), up to `length`.
    float FreeLength(const Vec3& from, const Vec3& direction, float length) const;

    float reach_ = -1.0f;  // the boom's length after the last placement; below 0 until placed
};

}  // namespace engine
