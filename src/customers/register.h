#pragma once

namespace customers {

// Adds this subsystem's component types to the runtime's registry.
void registerComponents();
// Forgets the shared spawner of a previous run.
void resetStatics();

}  // namespace customers
