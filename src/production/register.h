#pragma once

namespace production {

// Adds this subsystem's component types to the runtime's registry.
void registerComponents();

}  // namespace production
