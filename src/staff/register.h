#pragma once

namespace staff {

// Adds this subsystem's component types to the runtime's registry.
void registerComponents();

}  // namespace staff
