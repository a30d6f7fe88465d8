#include "player/CameraFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Camera.h"
#include "player/FixDir.h"

namespace player {
namespace {

constexpr float kDegrees = 180.f / 3.14159265f;
// Screens between these shapes (width / height) blend the upright and the wide look-ahead.
constexpr float kUpright = 1.f;
constexpr float kWide = 1.5f;

}  // namespace

const platform::GameObject* CameraFit::floor() {
    if (const platform::GameObject* found = floor_.get()) return found;
    // The rig hangs under the player, the player under its level, and the level holds Arena.
    for (platform::GameObject* o = gameObject().parent(); o; o = o->parent()) {
        platform::GameObject* arena = o->find("Arena");
        platform::GameObject* ground = arena ? arena->find("Ground") : nullptr;
        if (ground) {
            floor_ = ground;
            return ground;
        }
    }
    return nullptr;
}

float CameraFit::keepToRoom(float fieldOfViewNow, float aspect) {
    const platform::GameObject* ground = floor();
    const platform::GameObject* rig = gameObject().parent();
    const platform::GameObject* player = rig ? rig->parent() : nullptr;
    if (!ground || !player) return 0.f;
    const platform::Transform& eye = transform();
    // How wide the view is where the character stands.
    const float depth = glm::dot(player->transform().position() - eye.position(), eye.forward());
    if (depth <= 0.f) return 0.f;
    const float half = depth * std::tan(fieldOfViewNow * 0.5f / kDegrees) * aspect;
    const float dt = static_cast<float>(platform::rt().time.deltaTime);
    const float ease = leanSeconds > 0.f ? 1.f - std::exp(-dt / leanSeconds) : 1.f;
    lean_ += (leanWanted(*player, half) - lean_) * ease;
    const float middle = ground->transform().position().x;
    const float room = ground->transform().lossyScale().x * 0.5f + margin;
    const float from = eye.position().x + lean_ * lean * half;
    const float at =
        half >= room ? middle : std::clamp(from, middle - room + half, middle + room - half);
    return at - eye.position().x;
}

float CameraFit::leanWanted(const platform::GameObject& player, float half) {
    const float x = player.transform().position().x;
    const float dt = static_cast<float>(platform::rt().time.deltaTime);
    const float walked = seen_ && dt > 0.f ? (x - lastX_) / dt : 0.f;
    lastX_ = x;
    seen_ = true;
    const FixDir* guide = FixDir::fixDir.get();
    const platform::Transform* target =
        guide && guide->gameObject().activeInHierarchy() ? guide->tarTrans.get() : nullptr;
    if (!target) return std::clamp(walked / std::max(walkSpeed, 1e-3f), -1.f, 1.f);
    // Only as far as brings the guide's target inside the middle part of the view.
    constexpr float kInView = 0.7f;
    const float aside = target->position().x - x;
    const float beyond = std::max(0.f, std::abs(aside) - kInView * half);
    return std::clamp(std::copysign(beyond, aside) / std::max(lean * half, 1e-3f), -1.f, 1.f);
}

float CameraFit::drawBack(float fieldOfViewNow) {
    const platform::GameObject* ground = floor();
    if (!ground) return 0.f;
    const platform::Transform& floorAt = ground->transform();
    const platform::Transform& eye = transform();
    const glm::vec3 wall(eye.position().x, floorAt.position().y,
                         floorAt.position().z + floorAt.lossyScale().z * 0.5f);
    // The wall's height on the screen is up / (ahead * tan) from the middle; moving the camera
    // back by s along -z adds s times the axes' z parts to both.
    const glm::vec3 d = wall - eye.position();
    const glm::vec3 forward = eye.forward();
    const glm::vec3 up = eye.up();
    const float k = (2.f * wallShare_ - 1.f) * std::tan(fieldOfViewNow * 0.5f / kDegrees);
    const float ahead = glm::dot(d, forward);
    const float denominator = up.z - k * forward.z;
    if (ahead <= 0.f || denominator <= 1e-3f) return 0.f;
    return std::clamp((k * ahead - glm::dot(d, up)) / denominator, 0.f, mostBack);
}

void CameraFit::lateUpdate() {
    auto* camera = gameObject().getComponent<platform::Camera>();
    if (!camera) return;
    const float aspect = platform::Camera::aspect();
    const float wide = 2.f * std::atan(halfWidth / std::max(aspect, 1e-3f)) * kDegrees;
    camera->fieldOfView = std::min(fieldOfView, wide);
    const float wideness = std::clamp((aspect - kUpright) / (kWide - kUpright), 0.f, 1.f);
    const float ahead = lead + (wideLead - lead) * wideness;
    wallShare_ = farWall + (wideFarWall - farWall) * wideness;
    // Raising the view by a share of its half height moves the character down by that share.
    transform().setLocalEulerAngles({-ahead * camera->fieldOfView * 0.5f, 0.f, 0.f});
    // The offsets are along the world's axes; the rig's turn is taken out of them.
    const platform::GameObject* rig = gameObject().parent();
    transform().setLocalPosition(glm::vec3(0.f));
    const glm::vec3 shift(keepToRoom(camera->fieldOfView, aspect), 0.f,
                          -drawBack(camera->fieldOfView));
    transform().setLocalPosition(rig ? glm::inverse(rig->transform().rotation()) * shift : shift);
}

}  // namespace player
