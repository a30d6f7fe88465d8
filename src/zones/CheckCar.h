#pragma once

#include <string>

#include "zones/TriggerCheck.h"

namespace zones {

// Sells the cars, one after another: child 0 of the zone's parent holds them in order, and
// each car bought is the next one switched on. Buying a car also opens the level's further
// groups (through the progression).
class CheckCar : public TriggerCheck {
  public:
    ZoneOffer offer() const override { return {ZoneKind::Car, 0, false}; }
    std::string tipText() const override { return "Get a tree"; }
    void start() override;
    void AfterStart() override;
    void FreshSelf() override;
    void OnCost() override;
    void OnFinish() override;

    static void describe(platform::Fields<CheckCar>& f) { describeZone(f); }

  private:
    void AddCar();
};

}  // namespace zones
