#pragma once

namespace zones {

// Adds this subsystem's component types to the runtime's registry.
void registerComponents();

}  // namespace zones
