/*
 * Sells a row of cars through the shared purchase flow, with a stored car count and a stored paid
 * amount as its state. AfterStart restores both after a restart, and OnFinish switches on one more
 * car before asking for the next price.
 */
#include "zones/CheckCar.h"

#include "progress/LevelData.h"
#include "progress/LevelProcess.h"

namespace zones {

using progress::LevelProcess;
using progress::UpgradeKind;

void CheckCar::AddCar() {
    platform::GameObject* cars = soldObject();
    if (!cars) return;
    for (const auto& car : cars->children()) {
        if (!car->activeSelf()) {
            car->setActive(true);
            return;
        }
    }
}

void CheckCar::start() {
    TriggerCheck::start();
    scheduleAfterStart();
}

void CheckCar::AfterStart() {
    needCount = priceLessPaid(UpgradeKind::Car, 0, LevelProcess::carHasCost);
    const int owned = LevelProcess::carLevel;
    FreshShow(owned + 1);
    // Each call switches on the first inactive car, so with all of them off and 2 owned, children
    // 0 and 1 appear.
    for (int i = 0; i < owned; ++i) AddCar();
    if (needCount == progress::LevelData::kSoldOut) {
        activated = false;
        gameObject().setActive(false);
    } else {
        activated = true;
    }
}

void CheckCar::FreshSelf() {
    FreshShow(LevelProcess::carLevel + 1);
}

void CheckCar::OnCost() {
    LevelProcess::carHasCost = LevelProcess::carHasCost + 1;
}

void CheckCar::OnFinish() {
    LevelProcess::carHasCost = 0;
    record(UpgradeKind::Car, 0);
    AddCar();
    nextStep(UpgradeKind::Car, 0);
}

}  // namespace zones
