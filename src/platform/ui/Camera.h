#pragma once

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Listed.h"

namespace platform {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // unit length
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

// A view of the scene from its object's world pose, looking along the object's forward (+z)
// axis with its up (+y) axis up. The view covers the whole screen; the aspect ratio is
// rt().screen width / height. Scale on the object is ignored.
//
// The main camera is the first active, enabled Camera, in tree order, on an object tagged
// "MainCamera": the renderer draws the 3D scene from it, and every canvas over that. Other
// cameras (a canvas's camera) draw nothing of their own.
//
// | field              | type  | default            | meaning                                 |
// |--------------------|-------|--------------------|-----------------------------------------|
// | `fieldOfView`      | float | 60                 | vertical, degrees (perspective)         |
// | `nearClip`         | float | 0.3                | distance of the near plane              |
// | `farClip`          | float | 1000               | distance of the far plane               |
// | `orthographic`     | bool  | false              | parallel projection                     |
// | `orthographicSize` | float | 5                  | half the view's height, world units     |
// | `background`       | vec4  | [0.53,0.81,0.92,1] | clear colour (RGBA 0..1)                |
class Camera : public Component, public Listed<Camera> {
  public:
    float fieldOfView = 60.f;
    float nearClip = 0.3f;
    float farClip = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;
    glm::vec4 background{0.53f, 0.81f, 0.92f, 1.f};

    // Null when the scene has no active main camera.
    static Camera* main();

    // Screen width / height in pixels (1 for an empty screen).
    static float aspect();

    // World to camera space: x right, y up, z forward (left-handed, as the world).
    glm::mat4 viewMatrix() const;
    // Camera space to OpenGL clip space (depth -1..1); a point in front has z > 0.
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // Pixels with the origin at the bottom-left of the screen, y up; z is the depth along
    // the camera's forward axis in world units, negative for a point behind the camera (its
    // x, y are then meaningless).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // The ray from the camera through a screen pixel (origin on the near plane).
    Ray screenPointToRay(const glm::vec2& screen) const;

    static void describe(Fields<Camera>& f) {
        f.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip)
            .field("orthographic", &Camera::orthographic)
            .field("orthographicSize", &Camera::orthographicSize)
            .field("background", &Camera::background);
    }
};

}  // namespace platform
