#pragma once

namespace player {

// Adds this subsystem's component types to the runtime's registry.
void registerComponents();

}  // namespace player
