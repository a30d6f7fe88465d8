/*
 * Two one-shot components: one grows its object into view by a tween, the other polls a watched
 * object each frame and, once it is active, switches on its own children and destroys itself.
 */
#include "zones/BuildShow.h"

#include "platform/Runtime.h"

namespace zones {

void BuildShow::awake() {
    transform().setLocalScale(glm::vec3(0.f));
    platform::rt().tweens.scale(transform(), 1.f, kGrowSeconds).ease(platform::Ease::OutBack);
}

void CarShow::update() {
    const platform::GameObject* watched = t2.get();
    if (!watched || !watched->activeSelf()) return;
    for (std::size_t part : {0u, 1u}) {
        platform::GameObject* group = gameObject().child(part);
        if (!group) continue;
        for (std::size_t shown : {3u, 5u})
            if (platform::GameObject* o = group->child(shown)) o->setActive(true);
    }
    platform::rt().scene.destroy(*this);
}

}  // namespace zones
