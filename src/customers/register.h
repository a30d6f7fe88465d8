#pragma once

namespace customers {

// Adds this subsystem's component types to the runtime's registry.
void registerComponents();

}  // namespace customers
