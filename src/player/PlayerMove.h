#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/Animator.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "shared/PrefKeys.h"

namespace player {

// The player character's root: walks with the joystick on physics ticks, turns the model
// (child 0) to the walking direction, shows the shoes and runs the camera move of the camera
// rig (child 1).
class PlayerMove : public platform::Component {
  public:
    static constexpr float kBaseSpeed = 0.1f;
    static constexpr float kSpeedPerShoe = 0.01f;
    static constexpr float kShoeLift = 0.15f;
    static constexpr float kTurnRate = 10.f;
    static constexpr float kSlowDownSeconds = 0.5f;
    static constexpr float kCameraOutSeconds = 1.f;
    static constexpr float kCameraHoldSeconds = 1.f;
    static constexpr float kCameraBackSeconds = 0.5f;

    struct RunState {
        platform::Ref<PlayerMove> playerMove;
    };
    static constexpr platform::InContext<&RunState::playerMove> playerMove{};

    platform::Ref<platform::Animator> anm;
    platform::Ref<platform::Transform> cTarTrans;
    std::vector<platform::Ref<platform::GameObject>> shoes;
    bool limitMove = false;
    platform::TweenHandle slowDown;
    bool move = false;
    glm::vec3 cLPos{0.f};
    glm::vec3 cLRot{0.f};

    // The persisted shoe level, the one the shoe zone's purchase raises.
    static constexpr const shared::StoredInt& shoeLevel = shared::keys::shoeLevel;

    // Joystick deflection, 0 to 1, and direction (length up to 0.8).
    static float speed();
    static glm::vec3 dir();
    static float moveSpeed() {
        return kBaseSpeed + kSpeedPerShoe * static_cast<float>(shoeLevel.get());
    }

    void OpenShoe();
    // Flies the camera rig to `cTarTrans`, holds, flies back; walking is locked meanwhile.
    void ChangeCamera();

    void awake() override;
    void update() override;
    void fixedUpdate() override;

    static void describe(platform::Fields<PlayerMove>& f) {
        f.field("anm", &PlayerMove::anm)
            .field("cTarTrans", &PlayerMove::cTarTrans)
            .field("shoes", &PlayerMove::shoes)
            .field("limitMove", &PlayerMove::limitMove)
            .field("move", &PlayerMove::move)
            .field("cLPos", &PlayerMove::cLPos)
            .field("cLRot", &PlayerMove::cLRot);
    }

  private:
    void stopWalking();
    void settle();
    void startSlowDown();
    void endCameraLock();

    // The height the root walks at: where the level put it, plus the shoes' lift.
    float restHeight_ = 0.f;
};

}  // namespace player
