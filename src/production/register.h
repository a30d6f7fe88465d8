#pragma once

namespace production {

// Adds this subsystem's component types to the runtime's registry.
void registerComponents();
// Puts the shared settings of the stacks, trays and juicers back as shipped (a new run).
void resetStatics();

}  // namespace production
