/*
 * Enters the player's components in the one shared registry, pairing each class with a text name.
 */
#include "player/register.h"

#include "platform/registry/ComponentRegistry.h"
#include "player/CameraFit.h"
#include "player/FixDir.h"
#include "player/PlayerMove.h"
#include "player/UI_Control.h"

namespace player {

void registerComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    // The name is a separate literal, so renaming the class leaves it unchanged.
    registry.add<UI_Control>("UI_Control");
    registry.add<PlayerMove>("PlayerMove");
    registry.add<FixDir>("FixDir");
    registry.add<CameraFit>("CameraFit");
}

}  // namespace player
