#pragma once

#include <string>

#include "zones/TriggerCheck.h"

namespace zones {

// Sells the player's shoe levels: faster walking and a bigger pile. The first pair puts the
// shoes on the player and hides the zone's child 3. Not on offer on level 1, where the whole
// group under the zone's parent is switched off.
class CheckShoe : public TriggerCheck {
  public:
    ZoneOffer offer() const override { return {ZoneKind::Shoe, 0, false}; }
    std::string tipText() const override { return "Upgrade Player +1 Stack"; }
    void start() override;
    void AfterStart() override;
    void FreshSelf() override;
    void OnCost() override;
    void OnFinish() override;

    static void describe(platform::Fields<CheckShoe>& f) { describeZone(f); }

  private:
    // Switches the zone's group off when the level has no shoes for sale.
    bool closedOnThisLevel();
    void putShoesOn();
    void FreshTwice();
};

}  // namespace zones
