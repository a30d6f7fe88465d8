/*
 * Ties each zone component type to the name the registry knows it by. The calls are independent of
 * one another, but a new component in this folder needs its own line here to be registered.
 */
#include "zones/register.h"

#include "platform/registry/ComponentRegistry.h"
#include "zones/BuildShow.h"
#include "zones/CheckBuild.h"
#include "zones/CheckCar.h"
#include "zones/CheckNextLevel.h"
#include "zones/CheckShoe.h"
#include "zones/CheckStaff.h"
#include "zones/CheckTable.h"
#include "zones/ExitGoal.h"
#include "zones/TriggerCheck.h"
#include "zones/TriggerTips.h"
#include "zones/ZoneFlash.h"
#include "zones/ZoneLook.h"
#include "zones/ZoneRefusal.h"

namespace zones {

void registerComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    // The string is a key separate from the C++ type name, so renaming a class does not change it.
    // TriggerCheck gets no entry of its own.
    registry.add<CheckTable>("CheckTable");
    registry.add<CheckBuild>("CheckBuild");
    registry.add<CheckCar>("CheckCar");
    registry.add<CheckWorker>("CheckWorker");
    registry.add<CheckWaiter>("CheckWaiter");
    registry.add<CheckShoe>("CheckShoe");
    registry.add<CheckNextLevel>("CheckNextLevel");
    registry.add<BuildShow>("BuildShow");
    registry.add<CarShow>("CarShow");
    registry.add<TriggerTips>("TriggerTips");
    registry.add<ZoneFlash>("ZoneFlash");
    registry.add<ExitGoal>("ExitGoal");
    registry.add<ZoneLook>("ZoneLook");
    registry.add<ZoneRefusal>("ZoneRefusal");
}

}  // namespace zones
