/*
 * Computes the texture offset afresh from total game time each frame, so the scroll speed does not
 * depend on frame rate.
 */
#include "production/ChangeMat.h"

#include "platform/Runtime.h"

namespace production {

void ChangeMat::start() {
    mat = gameObject().getComponent<platform::MeshRenderer>();
}

void ChangeMat::update() {
    if (platform::MeshRenderer* m = mat.get())
        m->textureOffset = {0.f, -speed * static_cast<float>(platform::rt().time.time)};
}

}  // namespace production
