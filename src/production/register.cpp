#include "production/register.h"

#include "platform/registry/ComponentRegistry.h"
#include "production/BurstEffect.h"
#include "production/PlayerHand.h"

namespace production {

void registerComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<PlayerHand>("PlayerHand");
    registry.add<BurstEffect>("BurstEffect");
}

}  // namespace production
