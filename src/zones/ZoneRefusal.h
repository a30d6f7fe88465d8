#pragma once

#include <glm/glm.hpp>

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/tween/TweenHandle.h"

namespace zones {

// The answer of a zone that would take a coin while the wallet is empty: its price square
// shakes, flashes red, and the coin counter shakes its head the same way and flashes red, at
// most once every `kEvery` seconds while the player stands on it. The counter moves sideways
// and never swells: swelling is how it greets coins that arrive, so the two never read alike
// and never fight over its size. Sits beside the zone kind, which calls refuse(); `refused`
// counts the answers, so that anything else answering a refusal (a sound) hooks in here.
class ZoneRefusal : public platform::Component {
  public:
    static constexpr float kEvery = 0.8f;
    static constexpr float kSeconds = 0.4f;

    static constexpr float kCounterShake = 14.f;  // canvas units

    int refused = 0;

    void refuse();

    static void describe(platform::Fields<ZoneRefusal>& f) {
        f.field("refused", &ZoneRefusal::refused);
    }

  private:
    // The one coin counter is shared by every zone: where it rests, and its running shake.
    struct RunState {
        platform::TweenHandle counterShake;
        glm::vec2 counterRest{0.f};
    };
    static constexpr platform::InContext<&RunState::counterShake> counterShake{};
    static constexpr platform::InContext<&RunState::counterRest> counterRest{};

    void shake(float t);
    void shakeCounter();

    double last_ = -1e9;
    platform::TweenHandle shaking_;
};

}  // namespace zones
