#include "platform/register.h"

namespace platform {

void registerRenderDataComponents() {}

}  // namespace platform
