/*
 * Changes velocity at once; a NaN mass also fails the guard.
 */
#include "platform/physics/Rigidbody.h"

namespace platform {

void Rigidbody::addImpulse(const glm::vec3& impulse) {
    if (isKinematic || !(mass > 0)) return;
    velocity += impulse / mass;
}

}  // namespace platform
