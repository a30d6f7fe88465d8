/*
 * Enters the shell's component types in the shared component registry, each under a string name.
 * The strings are separate from the C++ names, so renaming a class leaves its registered name as
 * it was.
 */
#include "shell/register.h"

#include "platform/registry/ComponentRegistry.h"
#include "shell/EndShow.h"
#include "shell/LevelSummary.h"
#include "shell/M_GetInput.h"
#include "shell/M_Level.h"
#include "shell/M_Main.h"
#include "shell/PrefebNeed.h"
#include "shell/SettingsPanel.h"
#include "shell/UILookCamera.h"
#include "shell/UI_Manager.h"
#include "shell/juice/Floater.h"
#include "shell/juice/Juice.h"

namespace shell {
// A component class added to the shell needs its own line here to be known to the registry by
// name.
void registerComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<M_Main>("M_Main");
    registry.add<M_Level>("M_Level");
    registry.add<PrefebNeed>("PrefebNeed");
    registry.add<UI_Manager>("UI_Manager");
    registry.add<EndShow>("EndShow");
    registry.add<UILookCamera>("UILookCamera");
    registry.add<SettingsPanel>("SettingsPanel");
    registry.add<LevelSummary>("LevelSummary");
    // The juice types are entered without their namespace, so their names stand beside the others
    // in one flat set.
    registry.add<juice::JuiceLayer>("JuiceLayer");
    registry.add<juice::Floater>("Floater");
    registry.add<juice::CoinArc>("CoinArc");
    registry.add<juice::Pop>("Pop");
    registry.add<M_GetInput>("M_GetInput");
}

}  // namespace shell
