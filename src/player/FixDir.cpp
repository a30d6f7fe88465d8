/*
 * Turns the guide arrow towards its target on physics ticks, and deactivates the whole object when
 * the level is not 1.
 */
#include "player/FixDir.h"

#include "platform/Runtime.h"
#include "shared/PrefKeys.h"

namespace player {

void FixDir::awake() {
    fixDir = this;
}

void FixDir::fixedUpdate() {
    if (shared::keys::Level != 1) {
        gameObject().setActive(false);
        return;
    }
    platform::GameObject* arrow = gameObject().child(0);
    const platform::Transform* target = tarTrans.get();
    if (!target) {
        if (arrow) arrow->setActive(false);
        return;
    }
    if (arrow) arrow->setActive(true);
    const glm::vec3 to = target->position();
    platform::Transform& self = transform();
    // The target's height is replaced by the arrow's own, so it turns without tilting.
    platform::rt().tweens.lookAt(self, {to.x, self.position().y, to.z}, kTurnSeconds);
}

}  // namespace player
