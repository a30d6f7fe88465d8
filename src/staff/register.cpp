/*
 * Makes Worker and Waiter known to the shared component registry under the strings given here.
 */
#include "staff/register.h"

#include "platform/registry/ComponentRegistry.h"
#include "staff/Waiter.h"
#include "staff/Worker.h"

namespace staff {

void registerComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<Worker>("Worker");
    registry.add<Waiter>("Waiter");
}

}  // namespace staff
