#pragma once

namespace app {

// Registers every component type of the runtime and the game (idempotent).
void registerAllComponents();

}  // namespace app
