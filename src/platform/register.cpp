/*
 * Calls the physics, UI and render-data registration functions in turn.
 */
#include "platform/register.h"

namespace platform {

void registerPlatformComponents() {
    registerPhysicsComponents();
    registerUiComponents();
    registerRenderDataComponents();
}

}  // namespace platform
