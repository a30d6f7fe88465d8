#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Object.h"

namespace platform {

class GameObject;

// Position, rotation and scale of one scene object, local to its parent.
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
    GameObject* owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
};

}  // namespace platform
