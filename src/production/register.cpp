/*
 * Enters nine component types of this namespace into the one shared registry, each under a string
 * equal to its class name.
 */
#include "production/register.h"

#include "platform/registry/ComponentRegistry.h"
#include "production/BurstEffect.h"
#include "production/ChangeMat.h"
#include "production/Dvs.h"
#include "production/PlayerHand.h"
#include "production/PutDowm.h"
#include "production/RotateSelf.h"
#include "production/SpawnFin.h"
#include "production/SpawnOri.h"
#include "production/Trash.h"

namespace production {
void registerComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    // Scene files refer to a component by its type key, so changing one of these strings means
    // changing the scenes that use it.
    registry.add<PlayerHand>("PlayerHand");
    registry.add<SpawnOri>("SpawnOri");
    registry.add<SpawnFin>("SpawnFin");
    registry.add<PutDowm>("PutDowm");
    registry.add<Trash>("Trash");
    registry.add<Dvs>("Dvs");
    registry.add<RotateSelf>("RotateSelf");
    registry.add<ChangeMat>("ChangeMat");
    registry.add<BurstEffect>("BurstEffect");
}

}  // namespace production
