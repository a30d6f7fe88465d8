/*
 * Runs hiring and upgrading for both helpers with one set of methods. Each subclass hands its
 * upgrade index and two stored values to the base, which keeps only their addresses. Payments and
 * labels therefore go through those pointers.
 */
#include "zones/CheckStaff.h"

#include "progress/LevelData.h"
#include "progress/LevelProcess.h"

namespace zones {

using progress::LevelProcess;

CheckWorker::CheckWorker()
    : CheckStaff(0, LevelProcess::workerLevel, LevelProcess::workerHasCost) {}

CheckWaiter::CheckWaiter()
    : CheckStaff(progress::kWaiterNum, LevelProcess::waiterLevel, LevelProcess::waiterHasCost) {}

void CheckStaff::showHelper() {
    if (platform::GameObject* helper = soldObject()) helper->setActive(true);
}

void CheckStaff::start() {
    TriggerCheck::start();
    scheduleAfterStart();
}

void CheckStaff::AfterStart() {
    needCount = priceLessPaid(progress::UpgradeKind::Staff, typeNum_, *paid_);
    if (*level_ >= 1) showHelper();
    FreshShow(*level_);
    // With nothing left FreshShow has already shown "Max" and switched the zone off.
    activated = needCount != progress::LevelData::kSoldOut;
}

void CheckStaff::FreshSelf() {
    FreshShow(*level_);
}

void CheckStaff::OnCost() {
    *paid_ = *paid_ + 1;
}

// Runs for the hire and each upgrade. A paid amount left standing would be subtracted at the next
// start: 20 left over would cut a price of 50 to 30.
void CheckStaff::OnFinish() {
    showHelper();
    *paid_ = 0;
    completeStep(progress::UpgradeKind::Staff, typeNum_);
}

}  // namespace zones
