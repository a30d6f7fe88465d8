#pragma once

#include "platform/registry/ComponentRegistry.h"

namespace production {

// A part that spins about its forward axis every frame; FastRot spins it fast for half a
// second with a burst, a copy of its child 0 at three times the size.
class RotateSelf : public platform::Component {
  public:
    static constexpr float kSlowSpeed = 0.5f;
    static constexpr float kFastSpeed = 3.f;
    static constexpr float kFastSeconds = 0.5f;
    static constexpr float kBurstScale = 3.f;

    float speed = kSlowSpeed;

    void FastRot();
    void FastOver();

    void update() override;

    static void describe(platform::Fields<RotateSelf>& f) { f.field("speed", &RotateSelf::speed); }
};

}  // namespace production
