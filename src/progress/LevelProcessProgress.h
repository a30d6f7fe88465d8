#pragma once

#include <vector>

#include "progress/StoredInt.h"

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
    static inline std::vector<int> numList;
    static inline int tableMaxNum = 5;
    static inline int buildMaxNum = 2;

    static constexpr StoredIntList tableList{"table", tableMaxNum, numList};
    static constexpr StoredIntList tableHasCost{"tableHasCost", tableMaxNum, numList};
    static constexpr StoredIntList buildLevel{"buildLevel", buildMaxNum, numList};
    static constexpr StoredIntList buildHasCost{"buildHasCost", buildMaxNum, numList};

    static constexpr StoredInt carLevel{"carLevel", 0};
    static constexpr StoredInt workerLevel{"workerLevel", 0};
    static constexpr StoredInt waiterLevel{"waiterLevel", 0};
    static constexpr StoredInt shoeLevel{"shoeLevel", 0};
    static constexpr StoredInt firstCoin{"firstCoin", 0};
    static constexpr StoredInt nextLevelHasCost{"nextLevelHasCost", 0};
    static constexpr StoredInt carHasCost{"carHasCost", 0};
    static constexpr StoredInt workerHasCost{"workerHasCost", 0};
    static constexpr StoredInt waiterHasCost{"waiterHasCost", 0};
    static constexpr StoredInt shoeHasCost{"shoeHasCost", 0};

    // A new run starts with the slot counts as shipped and an empty scratch list.
    static void resetStatics() {
        numList.clear();
        tableMaxNum = 5;
        buildMaxNum = 2;
    }

  protected:
    static constexpr StoredInt newGuide{"newGuide", 0};
};

}  // namespace progress
