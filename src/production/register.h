#pragma once

namespace production {

// Adds this subsystem's component types to the registry.
void registerComponents();

}  // namespace production
