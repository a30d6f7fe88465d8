/*
 * Fills the component registry in one explicit call, pairing each type with a string name; the
 * name is a separate literal, so renaming a class leaves the registered name as it was.
 */
#include "customers/register.h"

#include "customers/CoinFly.h"
#include "customers/CustomerLooks.h"
#include "customers/SpawnCustomer.h"
#include "customers/StartCoin.h"
#include "customers/TableNeed.h"
#include "platform/registry/ComponentRegistry.h"

namespace customers {
void registerComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<TableNeed>("TableNeed");
    registry.add<SpawnCustomer>("SpawnCustomer");
    registry.add<StartCoin>("StartCoin");
    registry.add<CustRotSelf>("CustRotSelf");
    registry.add<EmjioShow>("EmjioShow");
    registry.add<CoinFlight>("CoinFlight");
}

}  // namespace customers
