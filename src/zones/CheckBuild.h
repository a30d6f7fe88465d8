#pragma once

#include <string>

#include "zones/TriggerCheck.h"

namespace zones {

// Builds juicer `buildNum` (child 0 of the zone's parent), then sells its upgrades. A zone with
// a `nextCheckBuild` steps aside once its juicer is built, so that the following juicer's zone
// is the one on offer, and comes back for upgrades once that juicer is bought too.
class CheckBuild : public TriggerCheck {
  public:
    ZoneOffer offer() const override { return {ZoneKind::Juicer, buildNum, TipsChange()}; }
    std::string tipText() const override {
        return TipsChange() ? "Upgrade the juicer" : "Hire a juicer";
    }
    int buildNum = 0;
    platform::Ref<CheckBuild> nextCheckBuild;

    // Its juicer is built.
    bool TipsChange() const;

    void start() override;
    void AfterStart() override;
    void FreshSelf() override;
    void OnCost() override;
    void OnFinish() override;
    void update() override;

    static void describe(platform::Fields<CheckBuild>& f) {
        describeZone(f);
        f.field("buildNum", &CheckBuild::buildNum)
            .field("nextCheckBuild", &CheckBuild::nextCheckBuild);
    }

  private:
    int level() const;
    void showJuicer();

    bool hide = false;
};

}  // namespace zones
