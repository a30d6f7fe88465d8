/*
 * Takes a dying body off its physics' list, if it has one.
 */
#include "platform/physics/Body.h"

#include "platform/physics/Physics.h"

namespace platform {

Body::~Body() {
    if (tracker_) tracker_->forget(*this);
}

}  // namespace platform
