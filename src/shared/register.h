#pragma once

namespace shared {

// Adds this folder's statics reset to the runtime's registry (it has no component types).
void registerComponents();

}  // namespace shared
