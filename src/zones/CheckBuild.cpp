/*
 * Applies the shared coin-by-coin purchase to one slot of the persisted juicer lists. Start defers
 * AfterStart, which rebuilds the zone from the stored level and paid coins. OnCost then adds each
 * coin to the slot, and OnFinish clears it, records the purchase and asks for the next price.
 */
#include "zones/CheckBuild.h"

#include "progress/LevelData.h"
#include "progress/LevelProcess.h"
#include "zones/ProgressSlots.h"

namespace zones {

using progress::LevelProcess;
using progress::UpgradeKind;

int CheckBuild::level() const {
    return slotOf(LevelProcess::buildLevel, buildNum);
}

bool CheckBuild::TipsChange() const {
    return level() > 0;
}

void CheckBuild::showJuicer() {
    if (platform::GameObject* juicer = soldObject()) juicer->setActive(true);
}

void CheckBuild::start() {
    TriggerCheck::start();
    scheduleAfterStart();
}

void CheckBuild::AfterStart() {
    if (level() > 0) showJuicer();
    needCount =
        priceLessPaid(UpgradeKind::Juicer, buildNum, slotOf(LevelProcess::buildHasCost, buildNum));
    FreshShow(level());
    if (needCount == progress::LevelData::kSoldOut) {
        activated = false;
        gameObject().setActive(false);
    } else {
        activated = true;
    }
}

void CheckBuild::FreshSelf() {
    FreshShow(level());
}

void CheckBuild::OnCost() {
    setSlot(LevelProcess::buildHasCost, buildNum, slotOf(LevelProcess::buildHasCost, buildNum) + 1);
}

void CheckBuild::OnFinish() {
    // Must go back to 0, since a leftover amount would be deducted from the next price.
    setSlot(LevelProcess::buildHasCost, buildNum, 0);
    record(UpgradeKind::Juicer, buildNum);
    showJuicer();
    nextStep(UpgradeKind::Juicer, buildNum);
}

void CheckBuild::update() {
    const int next = slotOf(LevelProcess::buildLevel, buildNum + 1);
    if (nextCheckBuild && !hide && level() >= 1 && next <= 0) {
        hide = true;
        setShown(false);
    }
    // Dropping the reference makes the hiding a one-time event: with it empty the condition above
    // cannot hold again.
    if (hide && next >= 1) {
        nextCheckBuild.reset();
        hide = false;
        setShown(true);
    }
}

}  // namespace zones
