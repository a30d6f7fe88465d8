/*
 * Collects coins toward the exit's price, then opens the door and brings up the end screen.
 * AfterStart works out what is still owed, and the base class calls OnCost for each coin and
 * OnFinish at the last one. From there a timer leads to NextLevel.
 */
#include "zones/CheckNextLevel.h"

#include "platform/Runtime.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"
#include "shell/M_Main.h"

namespace zones {

using progress::LevelProcess;

void CheckNextLevel::start() {
    TriggerCheck::start();
    scheduleAfterStart();
}

void CheckNextLevel::AfterStart() {
    const progress::LevelData* data = levelData.get();
    needCount = lessPaid(data ? data->nextLevelNeed : 0, LevelProcess::nextLevelHasCost);
    activated = true;
    FreshShow(1);
    // The base class compares the count only after adding a coin, so a remainder of 0 would never
    // match and has to be finished here. With 100 asked and 100 already paid, needCount is 0.
    if (needCount <= 0) OnFinish();
}

void CheckNextLevel::FreshSelf() {
    FreshShow(1);
}

// Never set back here: the level change clears it with the rest of the store.
void CheckNextLevel::OnCost() {
    LevelProcess::nextLevelHasCost = LevelProcess::nextLevelHasCost + 1;
}

void CheckNextLevel::openWing(std::size_t wing, const glm::vec3& euler) {
    platform::GameObject* d = door.get();
    if (platform::GameObject* w = d ? d->child(wing) : nullptr)
        platform::rt().tweens.rotateLocalEuler(w->transform(), euler, kDoorSeconds);
}

void CheckNextLevel::OnFinish() {
    if (platform::GameObject* c = cvs.get()) c->setActive(false);
    platform::GameObject* d = door.get();
    if (platform::GameObject* closed = d ? d->child(2) : nullptr) closed->setActive(false);
    openWing(0, {90.f, 90.f, 90.f});
    openWing(1, {90.f, -90.f, 90.f});
    // Runs although the zone switches itself off in this same tick.
    invoke(&CheckNextLevel::NextLevel, kEndScreenSeconds);
}

void CheckNextLevel::NextLevel() {
    if (shell::UI_Manager* ui = shell::M_Main::ui.get()) ui->EndUI();
}

}  // namespace zones
