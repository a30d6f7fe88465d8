#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "shell/EndsWithLevel.h"

namespace customers {

// Flies every coin of a table's coin pile to the collector whose collider is `target`: the
// coins jump apart, turn their faces to the camera, and after 0.4 s leave one after another,
// spread over 1.5 s; each lands 0.5 s after it leaves and adds one coin to the wallet. Their
// container is destroyed after 3 s.
void CoinFly(platform::GameObject& pile, platform::Transform& target);

// On the container of the flying coins: the coins that have not reached the wallet yet. When
// the container goes while some are still out (the run ends, or a coin was destroyed on its
// way), it pays them, so every coin the player collected reaches the wallet exactly once.
// Coins of a level still flying when the level changes are paid at once and go with it.
class CoinFlight : public platform::Component, public shell::EndsWithLevel {
  public:
    int inFlight = 0;

    // One coin reached the collector: one coin into the wallet.
    void Land();
    void onDestroy() override;
    // At the end of a run: every coin still out goes into the wallet now, so what the run
    // reports and saves last already holds it.
    static void PayAll(platform::Scene& scene);
    void endWithLevel() override;

    static void describe(platform::Fields<CoinFlight>& f) {
        f.field("inFlight", &CoinFlight::inFlight);
    }

  private:
    void payTheRest();
    int landed_ = 0;  // the run so far: each coin sounds a step higher than the last
};

}  // namespace customers
