#pragma once

namespace production {

// Adds this subsystem's component types, and the reset of its statics, to the registry.
void registerComponents();

}  // namespace production
