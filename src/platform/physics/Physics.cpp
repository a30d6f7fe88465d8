#include "platform/physics/Physics.h"

namespace platform {

void Physics::step(Scene&, double) {}

}  // namespace platform
