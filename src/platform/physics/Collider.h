#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/physics/Shape.h"
#include "platform/scene/Component.h"

namespace platform {

class Physics;

// Base of the box, sphere and cylinder colliders. A collider takes part in physics while it is
// active and enabled (its component's enabled flag) and its object is not waiting to be destroyed.
// The physics measures a collider's world shape when it joins, is switched on, or its object
// or an ancestor moves, and keeps it until then: after changing `center`, `size`, `radius` or
// `height` of a collider in a running scene, call shapeChanged().
//
// A trigger (`isTrigger`) is a volume that reports, through onTriggerEnter / onTriggerStay /
// onTriggerExit on every component of its own object, each other collider (trigger or solid)
// whose shape overlaps it; colliders on the trigger's own object are never reported, and
// neither are colliders that do not move when the trigger does not either: at least one side
// must belong to a Rigidbody (kinematic or not) or a CharacterBody. The exact timing is
// documented on Physics. A solid collider (not a trigger) on scenery stops
// characters (see CharacterBody); one under a Rigidbody rests that body on the ground.
class Collider : public Component {
  public:
    Collider() : Component(PhysicsRole::Collider) {}

    bool isTrigger = false;

    const std::string& tag() const;
    bool compareTag(std::string_view tag) const { return this->tag() == tag; }

    // The shape in world space for an object placed at `frame`.
    virtual WorldShape worldShape(const WorldFrame& frame) const = 0;
    // The shape where the object stands now.
    WorldShape worldShape() const;

    // Measure the shape again at the next step (its fields changed).
    void shapeChanged();

    ~Collider() override;
    void onEnable() final;
    void onDisable() final;

  private:
    friend class Physics;
    Physics* tracker_ = nullptr;  // the physics that may hold contacts of this collider
    std::uint32_t entry_ = 0;     // its place in that physics' list
};

// Reads an object's world frame by walking up its parents once.
WorldFrame worldFrameOf(const GameObject& object);

}  // namespace platform
