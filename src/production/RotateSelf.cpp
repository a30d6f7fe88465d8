/*
 * Turns the object about its local z axis by `speed` degrees per update. FastRot raises that speed
 * and a delayed FastOver restores it, at the same delay after which the burst copy is destroyed.
 */
#include "production/RotateSelf.h"

#include "platform/Runtime.h"

namespace production {

void RotateSelf::update() {
    platform::Transform& t = transform();
    t.setLocalRotation(t.localRotation() *
                       glm::angleAxis(glm::radians(speed), glm::vec3(0.f, 0.f, 1.f)));
}

void RotateSelf::FastRot() {
    speed = kFastSpeed;
    if (const platform::GameObject* burst = gameObject().child(0)) {
        auto& scene = platform::rt().scene;
        const platform::Transform& b = burst->transform();
        platform::GameObject& copy = scene.instantiate(*burst, b.position(), b.rotation());
        copy.transform().setLocalScale(glm::vec3(kBurstScale));
        // FastOver leaves child 0 switched off, so the copy has to be switched on itself.
        copy.setActive(true);
        scene.destroy(copy, kFastSeconds);
    }
    invoke(&RotateSelf::FastOver, kFastSeconds);
}

void RotateSelf::FastOver() {
    speed = kSlowSpeed;
    if (platform::GameObject* burst = gameObject().child(0)) burst->setActive(false);
}

}  // namespace production
