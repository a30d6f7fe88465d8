#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Object.h"

namespace platform {

class GameObject;

// Position, rotation and scale of one scene object, local to its parent. The world values are
// kept once worked out, until this transform or an ancestor changes or the object moves to
// another parent; they are worked out exactly as a walk up the parents would, so a cached value
// equals a fresh one bit for bit.
// Coordinates: y up, x right, z forward, left-handed. Euler angles are degrees, applied z,
// then x, then y, and read back in [0, 360).
class Transform : public Object {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    // Every setter tells the object it moved (see Scene::takeChanges).
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);

    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    // Turns the forward axis towards a world point, up as close to `worldUp` as possible.
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    static glm::quat quatFromEuler(const glm::vec3& degrees);
    static glm::vec3 eulerFromQuat(const glm::quat& q);
    // Forward (+z) along `direction`, up as close to `up` as possible; identity for a zero
    // direction.
    static glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& up = {0, 1, 0});

  private:
    friend class GameObject;
    // This transform's world values and those of everything below it are to be worked out
    // again. A transform whose values are stale has stale descendants, so the walk stops there.
    void worldChanged();
    void local();  // a local value changed
    const glm::mat4& cachedWorldMatrix() const;
    const glm::quat& cachedRotation() const;
    const glm::vec3& cachedLossyScale() const;

    GameObject* owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    static constexpr std::uint8_t kMatrixStale = 1, kRotationStale = 2, kScaleStale = 4,
                                  kAllStale = 7;
    mutable std::uint8_t stale_ = kAllStale;
    mutable glm::mat4 worldMatrix_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 lossyScale_{1.f};
};

}  // namespace platform
