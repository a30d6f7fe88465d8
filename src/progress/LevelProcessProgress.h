#pragma once

#include <vector>

#include "platform/context/InContext.h"
#include "shared/PrefKeys.h"
#include "shared/StoredInt.h"

namespace progress {

// What has been bought in the current level and what has been paid toward the next
// purchases, straight from the preference store (no copy in memory). This is the static half
// of the level's `LevelProcess` component, which derives from it:
//     class LevelProcess : public platform::Component, public LevelProcessProgress { ... };
// so `LevelProcess::tableList` and friends name these members.
//
// Every list property hands back `numList` itself: finish with one list before reading
// another. The usual slot update is: read the list, change one entry, write that list back.
struct LevelProcessProgress {
    struct RunState {
        std::vector<int> numList;
        int tableMaxNum = 5;
        int buildMaxNum = 2;
    };
    static constexpr platform::InContext<&RunState::numList> numList{};
    static constexpr platform::InContext<&RunState::tableMaxNum> tableMaxNum{};
    static constexpr platform::InContext<&RunState::buildMaxNum> buildMaxNum{};

    using StoredInt = shared::StoredInt;
    using StoredIntList = shared::StoredIntList;

    // What the lists below read at every pass: the counts may change during a run.
    static int tableSlots() { return tableMaxNum; }
    static int buildSlots() { return buildMaxNum; }
    static std::vector<int>& scratch() { return numList; }

    static constexpr StoredIntList tableList{shared::keys::table, tableSlots, scratch,
                                             shared::kCountRange};
    static constexpr StoredIntList tableHasCost{shared::keys::tableHasCost, tableSlots, scratch,
                                                shared::kAmountRange};
    static constexpr StoredIntList buildLevel{shared::keys::buildLevel, buildSlots, scratch,
                                              shared::kCountRange};
    static constexpr StoredIntList buildHasCost{shared::keys::buildHasCost, buildSlots, scratch,
                                                shared::kAmountRange};

    static constexpr const StoredInt& carLevel = shared::keys::carLevel;
    static constexpr const StoredInt& workerLevel = shared::keys::workerLevel;
    static constexpr const StoredInt& waiterLevel = shared::keys::waiterLevel;
    static constexpr const StoredInt& shoeLevel = shared::keys::shoeLevel;
    static constexpr const StoredInt& firstCoin = shared::keys::firstCoin;
    static constexpr const StoredInt& nextLevelHasCost = shared::keys::nextLevelHasCost;
    static constexpr const StoredInt& carHasCost = shared::keys::carHasCost;
    static constexpr const StoredInt& workerHasCost = shared::keys::workerHasCost;
    static constexpr const StoredInt& waiterHasCost = shared::keys::waiterHasCost;
    static constexpr const StoredInt& shoeHasCost = shared::keys::shoeHasCost;

  protected:
    static constexpr const StoredInt& newGuide = shared::keys::newGuide;
};

}  // namespace progress
