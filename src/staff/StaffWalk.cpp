/*
 * Moves staff characters one step per call and sets their animation. The step is a plain distance,
 * not scaled by time, so the walking pace follows the tick rate, while turning is scaled by
 * deltaTime.
 */
#include "staff/StaffWalk.h"

#include "platform/Runtime.h"
#include "platform/render_data/Animator.h"
#include "platform/scene/Transform.h"
#include "player/Blend.h"
#include "progress/LevelProcessProgress.h"

namespace staff {
namespace {
constexpr float kBaseSpeed = 0.02f;
constexpr float kSpeedPerLevel = 0.01f;
constexpr float kTurnRate = 10.f;
}  // namespace

// Level 3 gives 0.02 + 0.01 * 3 = 0.05 per tick.
float moveSpeed() {
    const int level = progress::LevelProcessProgress::workerLevel.get();
    return kBaseSpeed + kSpeedPerLevel * static_cast<float>(level);
}

void walkTowards(platform::Transform& transform, const glm::vec3& target, float speed, bool local) {
    const glm::vec3 from = local ? transform.localPosition() : transform.position();
    const glm::vec3 way = target - from;
    // Normalising a zero vector would put NaN into the position.
    if (glm::dot(way, way) == 0.f) return;  // standing on it: no heading to take
    // The step is not shortened near the target, so callers stop at a distance larger than speed.
    const glm::vec3 to = from + glm::normalize(way) * speed;
    const glm::vec3 ahead = target - to;
    local ? transform.setLocalPosition(to) : transform.setPosition(to);
    if (glm::dot(ahead, ahead) == 0.f) return;
    // A tick of 0.02 s gives a blend factor of 0.2.
    const float t = static_cast<float>(platform::rt().time.deltaTime) * kTurnRate;
    const glm::quat facing = platform::Transform::lookRotation(ahead);
    if (local)
        transform.setLocalRotation(player::blend(transform.localRotation(), facing, t));
    else
        transform.setRotation(player::blend(transform.rotation(), facing, t));
}

void showWalking(platform::Animator* anm) {
    if (!anm) return;
    anm->setBool("Move", true);
    anm->setFloat("Speed", 1.f);
}

void showStanding(platform::Animator* anm) {
    if (anm) anm->setFloat("Speed", 0.f);
}

}  // namespace staff
