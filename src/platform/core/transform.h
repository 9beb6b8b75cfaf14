// Where a scene object is: local position, rotation and scale under its parent, and the world
// placement composed from the chain of parents. Axes: x right, y up, z forward.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 lossyScale() const;

    Vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(const Vec3& degrees);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    // Turns so that forward points at the target, keeping `up` as close to up as it can.
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));
    void Rotate(const Vec3& eulerDegrees);  // in local space
    void Translate(const Vec3& delta) { SetPosition(position() + delta); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    glm::mat4 localToWorld() const;

private:
    GameObject* owner_;
};

// Rotation whose forward (+z) is `forward`, with `up` as close to up as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat EulerToQuat(const Vec3& degrees);
Vec3 QuatToEuler(const Quat& q);

}  // namespace engine
