/*
 * Sells a single table through the shared purchase flow and then switches its zone off for good.
 * AfterStart either restores a bought table or arms the zone, hiding it while the previous table
 * is unpaid. Update polls that previous table and brings the zone back.
 */
#include "zones/CheckTable.h"

#include "progress/LevelData.h"
#include "progress/LevelProcess.h"
#include "zones/ProgressSlots.h"

namespace zones {

using progress::LevelProcess;
using progress::UpgradeKind;

int CheckTable::leftToPay(int slot) const {
    return priceLessPaid(UpgradeKind::Table, slot, slotOf(LevelProcess::tableHasCost, slot));
}

void CheckTable::HideOut() {
    if (platform::GameObject* o = hideObj.get()) o->setActive(false);
}

void CheckTable::showTable() {
    if (platform::GameObject* table = soldObject()) table->setActive(true);
}

void CheckTable::start() {
    TriggerCheck::start();
    scheduleAfterStart();
}

void CheckTable::AfterStart() {
    needCount = leftToPay(num);
    FreshShow(1);
    if (needCount == progress::LevelData::kSoldOut) {
        HideOut();
        showTable();
        gameObject().setActive(false);
        activated = false;
        return;
    }
    activated = true;
    // Tables 0 and 1 never wait.
    if (num >= 2 && leftToPay(num - 1) > 0) {
        hide = true;
        setShown(false);
    }
}

void CheckTable::update() {
    // If the previous table costs 50 and has 20 paid, 30 is left and the zone stays hidden; once
    // bought it gives -1 and the zone appears.
    if (hide && leftToPay(num - 1) <= 0) {
        hide = false;
        setShown(true);
    }
}

void CheckTable::FreshSelf() {
    FreshShow(1);
}

void CheckTable::OnCost() {
    setSlot(LevelProcess::tableHasCost, num, slotOf(LevelProcess::tableHasCost, num) + 1);
}

void CheckTable::OnFinish() {
    HideOut();
    setSlot(LevelProcess::tableHasCost, num, 0);
    record(UpgradeKind::Table, num);
    showTable();
    // No next price is fetched, unlike in the repeatable kinds, so nothing arms this zone again.
    gameObject().setActive(false);
    activated = false;
}

}  // namespace zones
