#include "platform/physics/Rigidbody.h"

#include "platform/physics/Physics.h"

namespace platform {

Body::~Body() {
    if (tracker_) tracker_->forget(*this);
}

void Rigidbody::addImpulse(const glm::vec3& impulse) {
    if (isKinematic || !(mass > 0)) return;
    velocity += impulse / mass;
}

}  // namespace platform
