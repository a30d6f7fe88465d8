#include "shell/LevelIndex.h"

namespace shell {

int contentIndex(int level, int teachCount, int loopCount) {
    // No loop to cycle through (counts not set yet): no division by zero, the level itself.
    if (level <= teachCount + loopCount || loopCount < 1) return level;
    const int r = (level - teachCount) % loopCount;
    return r == 0 ? teachCount + loopCount : teachCount + r;
}

}  // namespace shell
