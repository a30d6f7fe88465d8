#pragma once

namespace platform {

// Adds the runtime's own component types (colliders, bodies, cameras, meshes, canvas widgets,
// animators) to the registry. Safe to call more than once.
void registerPlatformComponents();

// One per module, called by registerPlatformComponents.
void registerPhysicsComponents();
void registerUiComponents();
void registerRenderDataComponents();

}  // namespace platform
