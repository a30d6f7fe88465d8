#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "platform/tween/TweenHandle.h"

namespace zones {

// The answer of a zone that would take a coin while the wallet is empty: its price square
// shakes, flashes red, and the coin counter pulses, at most once every `kEvery` seconds while
// the player stands on it. Sits beside the zone kind, which calls refuse(); `refused` counts
// the answers, so that anything else answering a refusal (a sound) hooks in here.
class ZoneRefusal : public platform::Component {
  public:
    static constexpr float kEvery = 0.8f;
    static constexpr float kSeconds = 0.4f;

    int refused = 0;

    void refuse();

    static void describe(platform::Fields<ZoneRefusal>& f) {
        f.field("refused", &ZoneRefusal::refused);
    }

  private:
    void shake(float t);
    void pulseCounter();

    double last_ = -1e9;
    platform::TweenHandle shaking_;
    platform::TweenHandle pulsing_;
};

}  // namespace zones
