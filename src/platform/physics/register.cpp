/*
 * Adds five collider and body classes to the shared ComponentRegistry when
 * registerPhysicsComponents is called, each under a string equal to its class name, so renaming a
 * class leaves its registered name unchanged.
 */
#include "platform/register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void registerPhysicsComponents() {
    auto& registry = ComponentRegistry::instance();
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CylinderCollider>("CylinderCollider");
    registry.add<Rigidbody>("Rigidbody");
    registry.add<CharacterBody>("CharacterBody");
}

}  // namespace platform
