/*
 * Places the box in the world using half extents: size 2 at scale 3 gives 3.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

WorldShape BoxCollider::worldShape(const WorldFrame& frame) const {
    return WorldShape::box(frame.point(center), frame.rotation, size * frame.scale * 0.5f);
}

}  // namespace platform
