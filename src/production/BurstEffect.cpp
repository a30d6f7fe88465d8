/*
 * Remembers the scale found in awake and, on every enable, tweens from zero up to it and then back
 * to zero.
 */
#include "production/BurstEffect.h"

#include "platform/Runtime.h"

namespace production {

void BurstEffect::awake() {
    fullScale_ = transform().localScale();
}

void BurstEffect::onEnable() {
    platform::Transform& t = transform();
    t.setLocalScale(glm::vec3(0.f));
    // The callback outlives this call, so it holds a Ref and its own copy of the shrink time
    // instead of `this`.
    platform::Ref<platform::Transform> self(t);
    const float shrink = shrinkSeconds;
    platform::rt()
        .tweens.scale(t, fullScale_, growSeconds)
        .ease(platform::Ease::OutBack)
        .onComplete([self, shrink] {
            if (platform::Transform* s = self.get()) platform::rt().tweens.scale(*s, 0.f, shrink);
        });
}

}  // namespace production
