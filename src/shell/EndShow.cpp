#include "shell/EndShow.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/Runtime.h"

namespace shell {

void EndShow::onEnable() {
    platform::Transform* t = doScale.get();
    if (!t) return;
    t->setLocalScale(glm::vec3(0.f));
    platform::rt().tweens.scale(*t, 1.f, 2.0f).ease(platform::Ease::OutBack);
}

void EndShow::update() {
    platform::Transform* t = rotSelf.get();
    if (!t) return;
    // One degree more on the local z angle; z turns first in the Euler order, so this is a turn
    // about the local forward axis, without reading the angles back.
    t->setLocalRotation(t->localRotation() *
                        glm::angleAxis(glm::radians(1.f), glm::vec3(0.f, 0.f, 1.f)));
}

}  // namespace shell
