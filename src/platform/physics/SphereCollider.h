#pragma once

#include "platform/physics/Collider.h"
#include "platform/registry/ComponentRegistry.h"

namespace platform {

// A sphere: `center` in the object's local space; `radius` grows with the largest axis of
// the object's lossy scale, so it stays a sphere.
class SphereCollider : public Collider {
  public:
    glm::vec3 center{0.f};
    float radius = 0.5f;

    WorldShape worldShape(const WorldFrame& frame) const override;
    using Collider::worldShape;

    static void describe(Fields<SphereCollider>& f) {
        f.field("center", &SphereCollider::center)
            .field("radius", &SphereCollider::radius)
            .field("isTrigger", &Collider::isTrigger);
    }
};

}  // namespace platform
