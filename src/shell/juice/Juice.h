#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"

namespace shell::juice {

// The layer of the display that the game's small rewards are drawn on: "+N" and "-1" rising
// where coins change hands, coins arcing to the coin counter, a burst where a purchase
// completes. It sits under the end screen and the settings panel. Everything on it runs on
// game time, so it stands still while the game is paused, and none of it feeds back into the
// game: the wallet, the zones and the timers never wait for it.
class JuiceLayer : public platform::Component {
  public:
    void awake() override;

    struct RunState {
        platform::Ref<JuiceLayer> layer;
    };
    static constexpr platform::InContext<&RunState::layer> layer{};

    static void describe(platform::Fields<JuiceLayer>&) {}
};

// Text rising from a point of the world and fading.
void rise(const glm::vec3& world, const std::string& text, const glm::vec4& color);
// Coins gained ("+5", gold) or spent ("-1", red) rising from where they changed hands.
void riseCoins(const glm::vec3& world, int coins);
// A small coin arcing from a point of the world to the coin counter, which bumps when it
// arrives.
void coinToCounter(const glm::vec3& world);
// Golden sparks flying out from a point of the world.
void burst(const glm::vec3& world);
// The mesh-only children of `parts` swell a little and settle back: a table or a tray
// answering a serve. Colliders are never scaled, so no contact changes.
void pop(platform::GameObject& parts);

}  // namespace shell::juice
