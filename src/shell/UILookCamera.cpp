#include "shell/UILookCamera.h"

#include <glm/geometric.hpp>

namespace shell {

void UILookCamera::update() {
    platform::Camera* camera = mC.get();
    if (!camera) return;
    const glm::vec3 direction = transform().position() - camera->transform().position();
    if (glm::dot(direction, direction) < 1e-12f) return;  // on the camera: no line of sight
    transform().setRotation(platform::Transform::lookRotation(direction, glm::vec3(0, 1, 0)));
}

}  // namespace shell
