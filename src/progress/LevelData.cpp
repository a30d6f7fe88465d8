/*
 * Hands out upgrade prices for the current level. awake subscribes Init to the end of start-up,
 * Init cuts the lists down to what is still unbought, and GetData then looks up the next price.
 * Tables are the exception: their list stays whole, and tableList tells which are taken. The other
 * lists are changed in place, so a repeated Init or GetData call removes further prices.
 */
#include "progress/LevelData.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "progress/LevelProcess.h"
#include "progress/M_Coin.h"
#include "shared/CallbackLists.h"

namespace progress {
namespace {

// Takes off the prices of `level` purchases already made; a list shorter than its level
// (shoes brought from earlier levels) ends empty, so its zone shows "Max".
void trim(std::vector<int>& prices, int level) {
    // Negative levels are raised to 0 before the cast, which would turn them into huge counts. For
    // prices {10, 20, 30}, level 2 leaves {30} and level 5 leaves an empty list.
    const auto n = static_cast<std::ptrdiff_t>(
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(level, 0)), 0, prices.size()));
    prices.erase(prices.begin(), prices.begin() + n);
}

// The first price of a list, taken off it; kSoldOut for an empty list.
int take(std::vector<int>& prices) {
    if (prices.empty()) return LevelData::kSoldOut;
    const int price = prices.front();
    prices.erase(prices.begin());
    return price;
}

}  // namespace

LevelData* LevelData::levelData() {
    LevelData* cached = ins.get();
    if (!cached || !cached->gameObject().activeInHierarchy()) {
        cached = platform::rt().scene.findComponent<LevelData>();
        ins = cached;
    }
    return cached;
}

LevelProcess* LevelData::levelProcess() const {
    return gameObject().getComponent<LevelProcess>();
}

void LevelData::awake() {
    // The callback can outlive this object, so it holds a Ref and does nothing once that is null.
    platform::Ref<LevelData> self(this);
    shared::CallbackLists::s_OnInitAllFinish += [self] {
        if (LevelData* data = self.get()) data->Init();
    };
}

void LevelData::Init() {
    M_Coin::GetCoin(0);
    const std::vector<int>& builds = LevelProcess::buildLevel.get();
    // A stored list with fewer than two entries counts as no purchases for the absent ones.
    const int build0 = builds.size() > 0 ? builds[0] : 0;
    const int build1 = builds.size() > 1 ? builds[1] : 0;
    trim(bulidNeedCoin, build0);
    trim(bulidNeedCoin_2, build1);
    trim(carNeedCoin, LevelProcess::carLevel);
    trim(workerNeedCoin, LevelProcess::workerLevel);
    trim(waiterNeedCoin, LevelProcess::waiterLevel);
    trim(shoeNeedCoin, LevelProcess::shoeLevel);
    if (LevelProcess* process = levelProcess()) process->Init();
}

void LevelData::InitCoin() {
    if (LevelProcess* process = levelProcess()) process->GetCoin();
    // The starting coins are paid once: firstCoin goes from 0 to 1 here, and later calls skip the
    // block. The guide step above runs on each call.
    if (LevelProcess::firstCoin <= 0) {
        M_Coin::GetCoin(coinNum);
        LevelProcess::firstCoin = LevelProcess::firstCoin + 1;
    }
}

int LevelData::GetData(int type, int typeNum) {
    switch (static_cast<UpgradeKind>(type)) {
        case UpgradeKind::Table: {
            if (typeNum < 0 || static_cast<std::size_t>(typeNum) >= tableNeedCoin.size())
                return kSoldOut;
            const std::vector<int>& bought = LevelProcess::tableList.get();
            // A table beyond the end of the stored list counts as not bought.
            const bool taken = static_cast<std::size_t>(typeNum) < bought.size() &&
                               bought[static_cast<std::size_t>(typeNum)] != 0;
            return taken ? kSoldOut : tableNeedCoin[static_cast<std::size_t>(typeNum)];
        }
        case UpgradeKind::Juicer:
            if (typeNum == 0) return take(bulidNeedCoin);
            if (typeNum == 1) return take(bulidNeedCoin_2);
            return kSoldOut;
        case UpgradeKind::Car:
            return take(carNeedCoin);
        case UpgradeKind::Staff:
            return typeNum == kWaiterNum ? take(waiterNeedCoin) : take(workerNeedCoin);
        case UpgradeKind::Shoe:
            return take(shoeNeedCoin);
    }
    // Reached when type matches no case, since the cast accepts numbers outside the enum's
    // members.
    return kSoldOut;
}

}  // namespace progress
