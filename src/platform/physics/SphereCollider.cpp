/*
 * Places the sphere in the world: centre by the full affine map, radius by scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

WorldShape SphereCollider::worldShape(const WorldFrame& frame) const {
    // Scale (-3, 1, 2) triples the radius.
    const glm::vec3 s = glm::abs(frame.scale);
    return WorldShape::sphere(frame.point(center), radius * std::max({s.x, s.y, s.z}));
}

}  // namespace platform
