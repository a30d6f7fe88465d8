#pragma once

namespace customers {

// Adds this subsystem's component types, and the reset of its statics, to the runtime's
// registry.
void registerComponents();

}  // namespace customers
