/*
 * Sells shoe levels through the base class's coin loop, keeping level and paid amount in
 * LevelProcess so that they outlast the zone. AfterStart restores the shoes, price and labels from
 * those values. OnFinish clears the paid amount, records the step and fetches the next price.
 */
#include "zones/CheckShoe.h"

#include "platform/Runtime.h"
#include "player/PlayerMove.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"
#include "shell/M_Level.h"

namespace zones {

using progress::LevelProcess;
using progress::UpgradeKind;

bool CheckShoe::closedOnThisLevel() {
    if (shell::M_Level::Level > 1) return false;
    if (platform::GameObject* group = gameObject().parent()) group->setActive(false);
    return true;
}

void CheckShoe::putShoesOn() {
    if (player::PlayerMove* player = player::PlayerMove::playerMove.get()) player->OpenShoe();
    if (platform::GameObject* badge = gameObject().child(3)) badge->setActive(false);
}

void CheckShoe::start() {
    if (closedOnThisLevel()) return;
    TriggerCheck::start();
    scheduleAfterStart();
}

void CheckShoe::AfterStart() {
    if (closedOnThisLevel()) return;
    needCount = priceLessPaid(UpgradeKind::Shoe, 0, LevelProcess::shoeHasCost);
    if (LevelProcess::shoeLevel >= 1) putShoesOn();
    FreshShow(LevelProcess::shoeLevel);
    invoke(&CheckShoe::FreshTwice, static_cast<float>(platform::rt().time.deltaTime));
    // Sold out is recognised only while the paid amount is 0, since priceLessPaid subtracts it
    // from kSoldOut too; OnFinish's reset keeps that so.
    activated = needCount != progress::LevelData::kSoldOut;
}

void CheckShoe::FreshTwice() {
    FreshShow(LevelProcess::shoeLevel);
}

void CheckShoe::FreshSelf() {
    FreshShow(LevelProcess::shoeLevel);
}

void CheckShoe::OnCost() {
    LevelProcess::shoeHasCost = LevelProcess::shoeHasCost + 1;
}

void CheckShoe::OnFinish() {
    // Tested before completeStep reports the purchase, while the level is still the one held
    // before it.
    if (LevelProcess::shoeLevel == 0) putShoesOn();
    LevelProcess::shoeHasCost = 0;
    completeStep(UpgradeKind::Shoe, 0);
}

}  // namespace zones
