#include "progress/register.h"

#include "platform/registry/ComponentRegistry.h"
#include "progress/ForTest.h"

namespace progress {

void registerComponents() {
    platform::ComponentRegistry::instance().add<ForTest>("ForTest");
}

}  // namespace progress
