#pragma once

#include "platform/physics/Collider.h"
#include "platform/registry/ComponentRegistry.h"

namespace platform {

// An upright cylinder, a walking character's body: round in plan, so scenery turns it aside
// along a corner or a join between two boxes instead of catching it, and flat at the ends.
// `center` is in the object's local space; the axis stays along world y whatever the object's
// rotation; `radius` grows with the larger of the x and z axes of the lossy scale, `height`
// with its y axis.
class CylinderCollider : public Collider {
  public:
    glm::vec3 center{0.f};
    float radius = 0.5f;
    float height = 2.f;

    WorldShape worldShape(const WorldFrame& frame) const override;
    using Collider::worldShape;

    static void describe(Fields<CylinderCollider>& f) {
        f.field("center", &CylinderCollider::center)
            .field("radius", &CylinderCollider::radius)
            .field("height", &CylinderCollider::height)
            .field("isTrigger", &Collider::isTrigger);
    }
};

}  // namespace platform
