/*
 * Finds the scene's main camera and converts between world points and screen pixels. A world point
 * passes through viewMatrix(), then projectionMatrix(), then the scaling to pixels;
 * screenPointToRay() goes the other way with trigonometry instead of inverting those matrices.
 * Both directions read the screen size and the object's pose on each call, so nothing has to be
 * refreshed after a resize or a move.
 */
#include "platform/ui/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Runtime.h"

namespace platform {

namespace {

bool isMainCandidate(const Camera& camera, const Scene& scene) {
    const GameObject& o = camera.gameObject();
    return o.scene() == &scene && o.compareTag("MainCamera") && o.activeInHierarchy() &&
           camera.enabled();
}

}  // namespace

// Asked every frame by the renderer and by labels that follow the world: a walk of the tree
// only when two cameras could be the main one, to find which comes first.
Camera* Camera::main() {
    const Scene& scene = rt().scene;
    Camera* found = nullptr;
    int candidates = 0;
    forEachInstance([&](Camera& camera) {
        // Only candidates reach the increment, so `found` keeps the first one met and the count
        // tells whether tree order has to decide.
        if (isMainCandidate(camera, scene) && ++candidates == 1) found = &camera;
    });
    if (candidates <= 1) return found;
    found = nullptr;
    scene.visit([&](GameObject& o) {
        // Once a camera is found the remaining visits return at once, so the first in tree order
        // stays.
        if (found || !o.compareTag("MainCamera") || !o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (auto* camera = dynamic_cast<Camera*>(c.get()); camera && camera->enabled()) {
                found = camera;
                return;
            }
    });
    return found;
}

float Camera::aspect() {
    const Screen& s = rt().screen;
    if (s.width <= 0 || s.height <= 0) return 1.f;
    return static_cast<float>(s.width) / static_cast<float>(s.height);
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Scale is left out of the pose, so its inverse keeps lengths and eye-space z stays a depth in
    // world units.
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    // The size is half the height, so the half width is size times aspect: 5 on a 1080 x 1920
    // screen gives 5 * 0.5625 = 2.8125.
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                               orthographicSize, nearClip, farClip);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClip, farClip);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = projectionMatrix() * eye;
    float w = clip.w;
    // A point in the camera's own plane has no projection; keep the arithmetic finite.
    if (std::abs(w) < 1e-6f) w = w < 0 ? -1e-6f : 1e-6f;
    // Dividing by w gives -1..1 across the view; the lines below map -1 to pixel 0 and +1 to the
    // full width or height.
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const Screen& s = rt().screen;
    const glm::vec2 size(static_cast<float>(s.width), static_cast<float>(s.height));
    const glm::vec2 pixel = (ndc * 0.5f + 0.5f) * size;
    return {pixel, eye.z};
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    const Screen& s = rt().screen;
    // At least one pixel each way, so the division below stays finite on an empty screen.
    const glm::vec2 size(static_cast<float>(std::max(s.width, 1)),
                         static_cast<float>(std::max(s.height, 1)));
    const glm::vec2 ndc = screen / size * 2.f - 1.f;
    const float a = aspect();
    const Transform& t = transform();
    const glm::quat r = t.rotation();
    Ray ray;
    if (orthographic) {
        const glm::vec3 local(ndc.x * orthographicSize * a, ndc.y * orthographicSize, nearClip);
        ray.origin = t.position() + r * local;
        ray.direction = r * glm::vec3(0, 0, 1);
        return ray;
    }
    // Half the view's height at depth 1, about 0.577 for 60 degrees. Because eyeDir has z = 1,
    // multiplying it by nearClip, before any normalizing, lands exactly on the near plane.
    const float h = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 eyeDir(ndc.x * h * a, ndc.y * h, 1.f);
    ray.direction = glm::normalize(r * eyeDir);
    ray.origin = t.position() + r * (eyeDir * nearClip);
    return ray;
}

}  // namespace platform
