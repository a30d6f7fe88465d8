#pragma once

#include <vector>

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "progress/LevelProcessProgress.h"
#include "progress/UpgradeKind.h"

namespace progress {

// On the level root beside LevelData: turns the stored purchases into the level's layout by
// switching groups of the level on and off, and on level 1 leads the first-time guide by
// pointing the arrow at each next step. The persisted half is LevelProcessProgress.
class LevelProcess : public platform::Component, public LevelProcessProgress {
  public:
    // Instance half: the level's groups and guide points, set in the level file.
    platform::Ref<platform::Transform> startCoin;
    platform::Ref<platform::GameObject> lockObj;
    platform::Ref<platform::GameObject> lockTable;
    platform::Ref<platform::GameObject> hideBuild;
    platform::Ref<platform::GameObject> lockTree;
    platform::Ref<platform::Transform> putPos;
    std::vector<platform::Ref<platform::GameObject>> lockTables;

    // Rebuilds the layout from the stored purchases (once per run of a level's content).
    void Init();
    // Records a completed purchase of (`type`, `typeNum`) and switches the groups.
    void OnFinish(int type, int typeNum);
    void OnFinish(UpgradeKind type, int typeNum) { OnFinish(static_cast<int>(type), typeNum); }
    // Guide steps: the starting coins picked up, any carrier receiving an item, a fruit put
    // into an intake tray.
    void GetCoin();
    void GetItem();
    void Put();

    // Child 1 of `lockTable`, and child 0 of child 0 of `lockTree`'s parent.
    platform::Transform* tableGuide() const;
    platform::Transform* treeGuide() const;
    // The arrow's target, or null (also when there is no arrow).
    static platform::Transform* guideTarget();

    static void describe(platform::Fields<LevelProcess>& f) {
        f.field("startCoin", &LevelProcess::startCoin)
            .field("lockObj", &LevelProcess::lockObj)
            .field("lockTable", &LevelProcess::lockTable)
            .field("hideBuild", &LevelProcess::hideBuild)
            .field("lockTree", &LevelProcess::lockTree)
            .field("putPos", &LevelProcess::putPos)
            .field("lockTables", &LevelProcess::lockTables);
    }

  private:
    static void setGuideTarget(platform::Transform* target);
    // The steps of OnFinish: store the purchase, then open what it unlocks.
    void recordPurchase(UpgradeKind kind, int typeNum);
    void openFirstTable();
    void openAfterFirstTable();
    void openTrees(int juicer0);
    void openLockTables();
    // Run only as delayed self-calls from Init.
    void HideBuild();
    void HideTree();
};

}  // namespace progress
