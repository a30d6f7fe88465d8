#pragma once

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "zones/ZoneOffer.h"

namespace zones {

class TriggerCheck;

// Makes a purchase zone say what it sells at a glance: its square takes the colour of the
// kind, a small model of the thing sold stands on it, and the square dims while the wallet
// cannot pay what is left. Sits beside the zone kind; the model is made under the price
// holder (child 0), so it shows and hides with the price.
class ZoneLook : public platform::Component {
  public:
    static constexpr float kDim = 0.45f;

    void start() override;
    void update() override;

    static void describe(platform::Fields<ZoneLook>&) {}

    // The square's colour for a kind, bright.
    static glm::vec4 colourOf(const ZoneOffer& offer);

  private:
    void build(const ZoneOffer& offer);
    void paint(float light);

    platform::Ref<platform::GameObject> icon_;
    bool built_ = false;
    ZoneOffer shown_;
};

}  // namespace zones
