/*
 * DVSAdd raises `add`, and update then moves `dvs` by 0.01 a call up to 1 and back down to rest.
 */
#include "production/Dvs.h"

#include "production/RotateSelf.h"

namespace production {

void Dvs::awake() {
    transform().setLocalScale(scaleMin);
}

void Dvs::DVSAdd() {
    add = true;
    platform::GameObject* parent = gameObject().parent();
    platform::GameObject* spinner = parent ? parent->child(1) : nullptr;
    if (RotateSelf* r = spinner ? spinner->getComponent<RotateSelf>() : nullptr) r->FastRot();
}

void Dvs::update() {
    if (dvs <= 0.f && !add) return;
    dvs += add ? kStep : -kStep;
    if (dvs >= 1.f) add = false;
    // Blends each axis from scaleMin to 1: with `dvs` at 0.5, z is 0.15 + 0.85 * 0.5 = 0.575.
    transform().setLocalScale(scaleMin + (glm::vec3(1.f) - scaleMin) * dvs);
}

}  // namespace production
