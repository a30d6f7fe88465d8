#pragma once

namespace progress {

// Adds this subsystem's component types to the runtime's registry.
void registerComponents();

}  // namespace progress
