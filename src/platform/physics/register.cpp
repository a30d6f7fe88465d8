#include "platform/register.h"

namespace platform {

void registerPhysicsComponents() {}

}  // namespace platform
