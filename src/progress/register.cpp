#include "progress/register.h"

#include "platform/registry/ComponentRegistry.h"
#include "progress/ForTest.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"

namespace progress {

void registerComponents() {
    platform::ComponentRegistry::instance().add<ForTest>("ForTest");
    platform::ComponentRegistry::instance().add<LevelData>("LevelData");
    platform::ComponentRegistry::instance().add<LevelProcess>("LevelProcess");
}

}  // namespace progress
