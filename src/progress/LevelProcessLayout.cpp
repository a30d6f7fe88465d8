// The instance half of LevelProcess: the level's groups switched from the stored purchases,
// and the level-1 guide that points the arrow at each next step.
#include "platform/Runtime.h"
#include "player/FixDir.h"
#include "player/PlayerMove.h"
#include "progress/LevelProcess.h"
#include "shared/PrefKeys.h"

namespace progress {
namespace {

// Init switches groups on first and lets HideBuild or HideTree run this much later, so the delayed
// switch-off has the last word.
constexpr float kHideDelaySeconds = 0.1f;

void switchOn(const platform::Ref<platform::GameObject>& group, bool on) {
    if (platform::GameObject* o = group.get()) o->setActive(on);
}

platform::Transform* transformOf(const platform::Ref<platform::GameObject>& group) {
    platform::GameObject* o = group.get();
    return o ? &o->transform() : nullptr;
}

bool onLevelOne() {
    return shared::keys::Level == 1;
}

// The first fruit put into a tray ends the guide for good: a purchase made after that (the
// first table bought once the juicer already runs) must not bring the arrow back, which would
// also hide the level's goal until the next fruit.
bool guideRunning() {
    return onLevelOne() && shared::keys::newGuide == 0;
}

// An index past the end reads as 0, the same as nothing bought, so a short or empty list needs no
// check by the caller.
int slot(const std::vector<int>& list, std::size_t index) {
    return index < list.size() ? list[index] : 0;
}

// Gives a plain int rather than the list, because the next list read refills the shared numList.
int juicer0Level() {
    return slot(LevelProcess::buildLevel.get(), 0);
}
bool table0Bought() {
    return slot(LevelProcess::tableList.get(), 0) == 1;
}

}  // namespace

platform::Transform* LevelProcess::tableGuide() const {
    platform::GameObject* table = lockTable.get();
    platform::GameObject* point = table ? table->child(1) : nullptr;
    return point ? &point->transform() : nullptr;
}

// Goes up to lockTree's parent and down through first children, so the result depends on the order
// of the siblings and need not lie under lockTree itself.
platform::Transform* LevelProcess::treeGuide() const {
    platform::GameObject* tree = lockTree.get();
    platform::GameObject* parent = tree ? tree->parent() : nullptr;
    platform::GameObject* first = parent ? parent->child(0) : nullptr;
    platform::GameObject* point = first ? first->child(0) : nullptr;
    return point ? &point->transform() : nullptr;
}

platform::Transform* LevelProcess::guideTarget() {
    player::FixDir* arrow = player::FixDir::fixDir.get();
    return arrow ? arrow->tarTrans.get() : nullptr;
}

void LevelProcess::setGuideTarget(platform::Transform* target) {
    if (player::FixDir* arrow = player::FixDir::fixDir.get()) arrow->tarTrans = target;
}

void LevelProcess::Init() {
    platform::Transform* target = startCoin.get();
    if (firstCoin >= 1) target = transformOf(hideBuild);
    const int juicer0 = juicer0Level();
    if (juicer0 >= 1) {
        target = tableGuide();
        switchOn(lockTable, true);
        if (!table0Bought()) invoke(&LevelProcess::HideBuild, kHideDelaySeconds);
    }
    if (table0Bought()) {
        target = treeGuide();
        switchOn(lockObj, true);
        switchOn(hideBuild, true);
    }
    if (onLevelOne()) {
        if (juicer0 >= 2) {
            switchOn(lockTree, true);
            invoke(&LevelProcess::HideBuild, kHideDelaySeconds);
        }
    } else if (juicer0 >= 1) {
        switchOn(lockTree, true);
    }
    if (carLevel >= 1) {
        for (const auto& group : lockTables) {
            switchOn(group, true);
            invoke(&LevelProcess::HideTree, kHideDelaySeconds);
        }
    }
    setGuideTarget(guideRunning() ? target : nullptr);
}

void LevelProcess::OnFinish(int type, int typeNum) {
    const auto kind = static_cast<UpgradeKind>(type);
    recordPurchase(kind, typeNum);
    // Both lists are read after every purchase, in this order: a read makes missing keys.
    const int juicer0 = juicer0Level();
    if (kind == UpgradeKind::Juicer && typeNum == 0 && juicer0 == 1) openFirstTable();
    const bool table0 = table0Bought();
    // The juicer may already be upgraded when the first table comes: the rest of the level
    // opens with that table all the same, or nothing more could ever be bought.
    if (kind == UpgradeKind::Table && table0 && typeNum == 0 && juicer0 >= 1) openAfterFirstTable();
    if (kind == UpgradeKind::Juicer) openTrees(juicer0);
    if (kind == UpgradeKind::Car) openLockTables();
}

void LevelProcess::recordPurchase(UpgradeKind kind, int typeNum) {
    const auto index = static_cast<std::size_t>(typeNum);
    switch (kind) {
        case UpgradeKind::Table: {
            std::vector<int>& tables = tableList.get();
            // A slot outside the list is the caller's error; nothing is recorded for it.
            if (typeNum >= 0 && index < tables.size()) {
                tables[index] = 1;
                tableList.set(tables);
            }
            numList.clear();
            break;
        }
        case UpgradeKind::Juicer: {
            std::vector<int>& builds = buildLevel.get();
            if (typeNum >= 0 && index < builds.size()) {
                builds[index] += 1;
                buildLevel.set(builds);
            }
            break;
        }
        case UpgradeKind::Car:
            carLevel = carLevel + 1;
            break;
        case UpgradeKind::Staff:
            if (typeNum == kWaiterNum)
                waiterLevel = waiterLevel + 1;
            else
                workerLevel = workerLevel + 1;
            break;
        case UpgradeKind::Shoe:
            shoeLevel = shoeLevel + 1;
            break;
    }
}

void LevelProcess::openFirstTable() {
    if (guideRunning()) setGuideTarget(tableGuide());
    switchOn(lockTable, true);
    switchOn(hideBuild, false);
}

void LevelProcess::openAfterFirstTable() {
    if (guideRunning()) setGuideTarget(treeGuide());
    switchOn(lockObj, true);
    switchOn(hideBuild, true);
    if (shared::keys::Level <= 1)
        if (player::PlayerMove* player = player::PlayerMove::playerMove.get())
            player->ChangeCamera();
}

void LevelProcess::openTrees(int juicer0) {
    if (onLevelOne()) {
        if (juicer0 == 2) {
            switchOn(lockTree, true);
            switchOn(hideBuild, false);
        }
    } else if (juicer0 == 1) {
        switchOn(lockTree, true);
    }
}

void LevelProcess::openLockTables() {
    for (const auto& group : lockTables) {
        switchOn(group, true);
        switchOn(lockTree, false);
    }
}

void LevelProcess::GetCoin() {
    if (guideRunning()) setGuideTarget(transformOf(hideBuild));
}

// Moves the arrow on only if it still points at the tree guide. The null check matters: without
// it, a missing tree guide would equal an empty target and wrongly lead to putPos.
void LevelProcess::GetItem() {
    if (!onLevelOne()) return;
    platform::Transform* tree = treeGuide();
    if (tree && guideTarget() == tree) setGuideTarget(putPos.get());
}

// newGuide is stored, so a later Init sees a nonzero value and sets no target.
void LevelProcess::Put() {
    setGuideTarget(nullptr);
    newGuide = newGuide + 1;
}

void LevelProcess::HideBuild() {
    switchOn(hideBuild, false);
}

void LevelProcess::HideTree() {
    switchOn(lockTree, false);
}

}  // namespace progress
