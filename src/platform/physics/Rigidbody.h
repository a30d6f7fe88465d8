#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Body.h"
#include "platform/registry/ComponentRegistry.h"

namespace platform {

// A body that the physics step moves while it is active and enabled and not kinematic.
// Each step of dt seconds, in tree order of the bodies:
//   velocity += gravity * dt        (with useGravity; gravity is (0, -9.81, 0))
//   velocity *= max(0, 1 - drag * dt)
//   position += velocity * dt       (world space; the object and its children move)
// Then the ground plane at y = 0 holds it up: the lowest point of its solid colliders (those
// on its object and descendants that belong to no nearer body; its pivot if it has none)
// never goes below 0. On reaching the ground the downward speed is dropped (no bounce), and
// while it rests there `friction` slows its sliding by friction * |Physics::gravity| until it
// stops.
// Bodies do not turn, and they do not hit colliders: only the ground stops them.
// A kinematic body is moved by the game alone; the step leaves it and its velocity alone. It
// still counts as moving for contacts: its colliders meet scenery triggers as a falling body's
// do (workers, waiters and customers walked by code).
// A body at rest sleeps, which saves the step's work on it and changes nothing else (see
// Physics).
class Rigidbody : public Body {
  public:
    Rigidbody() : Body(PhysicsRole::Rigidbody) {}

    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0;
    float friction = 0.6f;
    glm::vec3 velocity{0.f};

    // velocity += impulse / mass. Ignored by a kinematic body and by one whose mass is not
    // positive (it could only give an infinite or reversed speed).
    void addImpulse(const glm::vec3& impulse);
    // Resting on the ground plane after the last step.
    bool isGrounded() const { return grounded_; }

    static void describe(Fields<Rigidbody>& f) {
        f.field("mass", &Rigidbody::mass)
            .field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic)
            .field("drag", &Rigidbody::drag)
            .field("friction", &Rigidbody::friction)
            .field("velocity", &Rigidbody::velocity);
    }

  private:
    friend class Physics;
    bool grounded_ = false;
};

}  // namespace platform
