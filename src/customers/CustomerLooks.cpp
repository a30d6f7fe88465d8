/*
 * Handles two visual touches on customers: turning idle figures toward the player each frame, and
 * revealing one random emoji picture on creation.
 */
#include "customers/CustomerLooks.h"

#include "platform/Runtime.h"
#include "player/Blend.h"
#include "player/PlayerMove.h"

namespace customers {

platform::Transform* CustRotSelf::playerTrans() const {
    player::PlayerMove* p = player::PlayerMove::playerMove.get();
    return p ? &p->transform() : nullptr;
}

void CustRotSelf::awake() {
    anm = gameObject().getComponent<platform::Animator>();
}

void CustRotSelf::update() {
    const platform::Animator* a = anm.get();
    // A figure without an animator counts as standing still and turns as well.
    if (a && (a->getBool("Walk") || a->getFloat("Speed") != 0.f)) return;
    const platform::Transform* target = playerTrans();
    if (!target) return;
    platform::Transform& self = transform();
    const glm::vec3 from = self.position();
    const glm::vec3 to = target->position();
    // Height is ignored, so the figure turns about the vertical axis without tilting.
    const glm::vec3 v(to.x - from.x, 0.f, to.z - from.z);
    if (v.x == 0.f && v.z == 0.f) return;  // standing on the same spot: keep the heading
    const float t =
        static_cast<float>(platform::rt().time.deltaTime) * player::PlayerMove::kTurnRate;
    self.setRotation(player::blend(self.rotation(), platform::Transform::lookRotation(v), t));
}

void EmjioShow::awake() {
    const int pictures = static_cast<int>(gameObject().childCount());
    if (pictures == 0) return;
    // The upper bound is excluded, so three pictures give an index from 0 to 2. The check above
    // keeps an empty template from being indexed.
    const auto pick = static_cast<std::size_t>(platform::rt().random.range(0, pictures));
    gameObject().child(pick)->setActive(true);
}

}  // namespace customers
