#pragma once

#include "platform/physics/Collider.h"
#include "platform/registry/ComponentRegistry.h"

namespace platform {

// An oriented box: `center` and `size` in the object's local space, turned with the object's
// world rotation and stretched by its lossy scale.
class BoxCollider : public Collider {
  public:
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};

    WorldShape worldShape(const WorldFrame& frame) const override;
    using Collider::worldShape;

    static void describe(Fields<BoxCollider>& f) {
        f.field("center", &BoxCollider::center)
            .field("size", &BoxCollider::size)
            .field("isTrigger", &Collider::isTrigger);
    }
};

}  // namespace platform
