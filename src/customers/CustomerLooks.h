#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/Animator.h"
#include "platform/scene/Ref.h"

namespace customers {

// On every customer figure: a customer standing still turns on the spot to face the player.
// Walking ("Walk") and leaving ("Speed" not 0) customers keep their own heading.
class CustRotSelf : public platform::Component {
  public:
    platform::Transform* playerTrans() const;

    void awake() override;
    void update() override;

  private:
    platform::Ref<platform::Animator> anm;
};

// On the emoji template a cheering customer gets over its head: shows one of its pictures
// (its children, all hidden in the template), picked at random.
class EmjioShow : public platform::Component {
  public:
    void awake() override;
};

}  // namespace customers
