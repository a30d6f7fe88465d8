/*
 * Ties component types to the names they are registered under; `M_Coin`, all static with a deleted
 * constructor, is not among them.
 */
#include "progress/register.h"

#include "platform/registry/ComponentRegistry.h"
#include "progress/ForTest.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"
#include "progress/M_Coin.h"

namespace progress {
void registerComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<ForTest>("ForTest");
    registry.add<LevelData>("LevelData");
    registry.add<LevelProcess>("LevelProcess");
}

}  // namespace progress
