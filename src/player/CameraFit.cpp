#include "player/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Camera.h"

namespace player {
namespace {

constexpr float kDegrees = 180.f / 3.14159265f;

}  // namespace

void CameraFit::lateUpdate() {
    auto* camera = gameObject().getComponent<platform::Camera>();
    if (!camera) return;
    const float aspect = platform::Camera::aspect();
    const float wide = 2.f * std::atan(halfWidth / std::max(aspect, 1e-3f)) * kDegrees;
    camera->fieldOfView = std::min(fieldOfView, wide);
    // Raising the view by a share of its half height moves the character down by that share.
    transform().setLocalEulerAngles({-lead * camera->fieldOfView * 0.5f, 0.f, 0.f});
}

}  // namespace player
