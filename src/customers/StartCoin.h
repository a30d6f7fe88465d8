#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "shared/Station.h"

namespace customers {

// The small pile of coins near the start of a level. The first time the player walks into it
// the level's starting coins are paid into the wallet at once, and the pile's coins jump up
// and vanish into the player; on a level already paid the pile is not shown.
// Each child is one coin with a rigid body, a box collider and its visible body at child 0.
class StartCoin : public platform::Component, public shared::Station {
  public:
    static constexpr float kJumpScale = 1.5f;
    static constexpr float kJumpScaleSeconds = 0.5f;
    static constexpr float kJumpUp = 10.f;
    static constexpr float kSpinSeconds = 0.4f;
    static constexpr float kFaceSeconds = 0.4f;
    static constexpr float kPauseSeconds = 0.4f;
    static constexpr float kStaggerSeconds = 0.05f;
    static constexpr float kGatherSeconds = 0.5f;
    static constexpr glm::vec3 kGatherPoint{0.f, 1.5f, 0.f};
    static constexpr float kAfterGatherLifetime = 0.1f;

    bool isUse = false;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

    static void describe(platform::Fields<StartCoin>& f) { f.field("isUse", &StartCoin::isUse); }

  private:
    void fly(platform::GameObject& coin, int a, platform::GameObject* collector);
};

}  // namespace customers
