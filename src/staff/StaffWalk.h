#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {
class Animator;
class Transform;
}  // namespace platform

namespace staff {

// Workers and waiters stop this close to a target: near enough for the station's volume.
inline constexpr float kArriveDistance = 1.2f;

// The distance every worker and waiter walks per physics tick. It follows the worker upgrade
// count for both; the waiter upgrade count plays no part in it.
float moveSpeed();

// The zero vector stands for "no target".
inline bool noTarget(const glm::vec3& target) {
    return target == glm::vec3(0.f);
}

// One physics tick of walking `transform` (in world space, or in its parent's space with
// `local`) `speed` towards `target`, turning to face where it goes.
void walkTowards(platform::Transform& transform, const glm::vec3& target, float speed,
                 bool local = false);

// "Move" stays on once a character has walked; "Speed" tells walking (1) from standing (0).
void showWalking(platform::Animator* anm);
void showStanding(platform::Animator* anm);

}  // namespace staff
