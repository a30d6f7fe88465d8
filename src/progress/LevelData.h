#pragma once

#include <vector>

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "progress/UpgradeKind.h"

namespace progress {

class LevelProcess;

// One level's economy, set in the level file: the starting coins, the price of the next
// level and one price list per upgrade kind. Every list but the tables' always begins with
// the price of the next purchase of its kind: `Init` takes off what earlier runs bought and
// `GetData` takes off each price it hands out. Sits on the level root beside LevelProcess.
class LevelData : public platform::Component {
  public:
    // What a lookup gives when nothing more of the kind can be bought.
    static constexpr int kSoldOut = -1;

    int coinNum = 0;
    int levelNum = 0;
    int nextLevelNeed = 0;
    std::vector<int> tableNeedCoin;
    std::vector<int> bulidNeedCoin;
    std::vector<int> bulidNeedCoin_2;
    std::vector<int> carNeedCoin;
    std::vector<int> workerNeedCoin;
    std::vector<int> waiterNeedCoin;
    std::vector<int> shoeNeedCoin;

    struct RunState {
        platform::Ref<LevelData> ins;
    };
    static constexpr platform::InContext<&RunState::ins> ins{};

    // The current level's instance; found anew once the cached one's object is switched off
    // (the old content at a level change).
    static LevelData* levelData();
    LevelProcess* levelProcess() const;

    // Shows the balance, trims the lists by the stored levels and restores the layout. Runs
    // once for the level content current at start-up, and once for content cloned by a level
    // change.
    void Init();
    void InitCoin();
    // The price of the next purchase of (`type`, `typeNum`), or kSoldOut. Consumes the price
    // for every kind but tables.
    int GetData(int type, int typeNum);
    int GetData(UpgradeKind type, int typeNum) { return GetData(static_cast<int>(type), typeNum); }

    void awake() override;

    static void describe(platform::Fields<LevelData>& f) {
        f.field("coinNum", &LevelData::coinNum)
            .field("levelNum", &LevelData::levelNum)
            .field("nextLevelNeed", &LevelData::nextLevelNeed)
            .field("tableNeedCoin", &LevelData::tableNeedCoin)
            .field("bulidNeedCoin", &LevelData::bulidNeedCoin)
            .field("bulidNeedCoin_2", &LevelData::bulidNeedCoin_2)
            .field("carNeedCoin", &LevelData::carNeedCoin)
            .field("workerNeedCoin", &LevelData::workerNeedCoin)
            .field("waiterNeedCoin", &LevelData::waiterNeedCoin)
            .field("shoeNeedCoin", &LevelData::shoeNeedCoin);
    }
};

}  // namespace progress
