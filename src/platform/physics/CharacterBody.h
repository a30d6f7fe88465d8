#pragma once

#include "platform/physics/Body.h"

namespace platform {

// Marks a walking character that the game moves by translation. After the bodies move, each
// solid collider on the character's own object is pushed out of every scenery collider it
// overlaps, along the shortest way (up to four rounds per step), and the whole object moves
// with it, so a character walking into a wall at a slant slides along it. A CylinderCollider
// makes the best body: round in plan, it is turned aside along a corner or past the join of
// two boxes where a box would catch on the edge.
// Scenery: active, enabled, solid colliders that have no active, non-kinematic Rigidbody and
// no CharacterBody on their object or an ancestor. So characters do not stop each other nor
// the items they carry, and falling bodies do not shove them. Characters have no gravity; a
// solid under one lifts it to rest on top only if that is a step up (a round body: 0.35 at
// most; anything taller pushes it aside), so the floor is best left to the ground plane. A collider
// the push moves into that it did not overlap before is resolved in the next step.
class CharacterBody : public Body {
  public:
    CharacterBody() : Body(PhysicsRole::Character) {}
};

}  // namespace platform
