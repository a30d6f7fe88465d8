/*
 * Plays the burst: enabling draws its starting look at once, then a linear tween redraws it for t
 * from 0 to 1.
 */
#include "zones/ZoneFlash.h"

#include "platform/Runtime.h"
#include "platform/render_data/MeshRenderer.h"

namespace zones {

void ZoneFlash::onEnable() {
    show(0.f);
    platform::Ref<ZoneFlash> self(this);
    platform::rt()
        .tweens
        .value(0.f, 1.f, seconds,
               [self](float t) {
                   if (ZoneFlash* f = self.get()) f->show(t);
               })
        .ease(platform::Ease::Linear)
        .linkTo(*this);
}

void ZoneFlash::show(float t) {
    platform::GameObject* burst = gameObject().child(0);
    if (!burst) return;
    burst->transform().setLocalScale(fromScale + (toScale - fromScale) * t);
    glm::vec4 c = color;
    // With the default alpha of 0.9, t = 0.5 gives 0.45 and t = 1 gives 0.
    c.a *= 1.f - t;
    if (auto* mesh = burst->getComponent<platform::MeshRenderer>()) mesh->color = c;
}

}  // namespace zones
