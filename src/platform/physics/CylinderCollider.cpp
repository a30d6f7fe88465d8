/*
 * Measures an upright cylinder in world space from the local fields.
 */
#include "platform/physics/CylinderCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

WorldShape CylinderCollider::worldShape(const WorldFrame& frame) const {
    // A mirroring scale must not make the radius or height negative.
    const glm::vec3 s = glm::abs(frame.scale);
    return WorldShape::cylinder(frame.point(center), radius * std::max(s.x, s.z),
                                height * s.y * 0.5f);
}

}  // namespace platform
