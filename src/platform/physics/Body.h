#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace platform {

class Physics;

// Base of the components that make the colliders of their object and its descendants move:
// Rigidbody and CharacterBody. While one is active and enabled its colliders count as moving,
// and only pairs with a moving side meet (see Physics).
class Body : public Component {
  public:
    ~Body() override;

  protected:
    explicit Body(PhysicsRole role) : Component(role) {}

  private:
    friend class Physics;
    Physics* tracker_ = nullptr;  // the physics that lists it
    std::uint32_t group_ = 0;     // its place in that physics' list
};

}  // namespace platform
