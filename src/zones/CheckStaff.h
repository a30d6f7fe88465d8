#pragma once

#include <string>

#include "shared/StoredInt.h"
#include "zones/TriggerCheck.h"

namespace zones {

// Hires a helper (child 0 of the zone's parent), then sells its upgrades. The worker's and the
// waiter's zones differ only in the upgrade index and the keys they read.
class CheckStaff : public TriggerCheck {
  public:
    // A helper is hired.
    bool TipsChange() const { return level_->get() > 0; }

    void start() override;
    void AfterStart() override;
    void FreshSelf() override;
    void OnCost() override;
    void OnFinish() override;

  protected:
    CheckStaff(int typeNum, const shared::StoredInt& level, const shared::StoredInt& paid)
        : typeNum_(typeNum), level_(&level), paid_(&paid) {}

  private:
    void showHelper();

    int typeNum_;
    const shared::StoredInt* level_;
    const shared::StoredInt* paid_;
};

// Hires and upgrades the worker, who carries fruit from the trees to the juicers.
class CheckWorker : public CheckStaff {
  public:
    ZoneOffer offer() const override { return {ZoneKind::Worker, 0, TipsChange()}; }
    std::string tipText() const override {
        return TipsChange() ? "Upgrade Worker +1 Stack" : "Hire unloader to carry fruits";
    }
    CheckWorker();
    static void describe(platform::Fields<CheckWorker>& f) { describeZone(f); }
};

// Hires and upgrades the waiter, who carries juice from the juicers to the tables.
class CheckWaiter : public CheckStaff {
  public:
    ZoneOffer offer() const override { return {ZoneKind::Waiter, 0, TipsChange()}; }
    std::string tipText() const override {
        return TipsChange() ? "Upgrade Waitress +1 Stack" : "Hire unloader to deliver juice";
    }
    CheckWaiter();
    static void describe(platform::Fields<CheckWaiter>& f) { describeZone(f); }
};

}  // namespace zones
