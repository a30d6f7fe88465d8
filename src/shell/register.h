#pragma once

namespace shell {

// Adds this subsystem's component types to the runtime's registry.
void registerComponents();

}  // namespace shell
