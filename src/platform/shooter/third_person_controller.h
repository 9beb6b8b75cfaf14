// The player character: walks with the movement stick relative to where the camera looks,
// kept on the navigation mesh (or on its own height where there is none), and has health.
// Monsters hurt it through DamageReceiver; at 0 health it dies once and tells its listeners
// (the scene binds the level's failure handling to `onDeath`); its health then stays at 0,
// however hard the killing blow. Adding health to a dead character brings it back.
//
// It carries a Rigidbody, kinematic by default since code moves it; the game may switch
// `isKinematic` at any time. The stick moves it only while its input is enabled, it is alive
// and, when `controls` is set, that object is shown (the game hides the on-screen controls by
// deactivating them or scaling the first one to zero width).
#pragma once

#include "platform/core/component.h"
#include "platform/core/damage.h"
#include "platform/core/handle.h"
#include "platform/shooter/bound_event.h"

namespace engine {

class Rigidbody;
class ThirdPersonCamera;

class ThirdPersonController : public Component, public DamageReceiver {
    COMPONENT(ThirdPersonController)
public:
    float moveSpeed = 4.0f;        // m/s at full stick
    float speedMultiplier = 1.0f;  // boosts multiply it
    float turnSpeed = 720.0f;      // degrees/s towards the walking (or aiming) direction
    float health = 100.0f;
    float maxHealth = 100.0f;
    bool inputEnabled = true;
    bool useNavMesh = true;          // clamp walking to the mesh when one is loaded
    float navSampleDistance = 2.0f;  // how far off the mesh the character may be and still snap
    float stickDeadZone = 0.05f;

    Handle<ThirdPersonCamera> camera;  // whose yaw the stick is relative to; found when unset
    Handle<GameObject> controls;       // the on-screen controls; unset: always usable

    BoundEvent onDeath;

    // DamageReceiver: a hit takes its amount off the health, down to 0; nothing once dead.
    void ReceiveDamage(const DamageInfo& info) override;
    bool IsDead() const override { return dead_; }

    // Adds health (not capped at maxHealth: boosts give extra); a dead character with health
    // above 0 afterwards is alive again. Negative or non-finite amounts are refused.
    void AddHealth(float amount);

    // Horizontal speed of the last frame's walk, m/s (for animation and tests).
    float currentSpeed() const { return currentSpeed_; }
    // Whether the stick can move the character now.
    bool CanMove() const;
    // The yaw (degrees) the stick is read against: the camera's, or the body's own without one.
    float inputYaw() const;
    // Turns the body towards a yaw (degrees) this frame instead of the walking direction,
    // as the shooter manager does while firing.
    void FaceYaw(float yawDegrees) {
        faceYaw_ = yawDegrees;
        hasFaceYaw_ = true;
    }

    Rigidbody* body() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Die();
    Vec3 Walk(const Vec3& from, const Vec3& motion) const;
    void TurnTowards(float yawDegrees, float dt);

    bool dead_ = false;
    float currentSpeed_ = 0.0f;
    float faceYaw_ = 0.0f;
    bool hasFaceYaw_ = false;
};

// Yaw in degrees of a horizontal direction (0 along +z, 90 along +x).
float YawOf(const Vec3& direction);
// The horizontal forward and right of a yaw.
Vec3 YawForward(float yawDegrees);
Vec3 YawRight(float yawDegrees);

}  // namespace engine
