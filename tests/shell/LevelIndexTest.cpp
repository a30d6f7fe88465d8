#include <gtest/gtest.h>

#include "shell/LevelIndex.h"

namespace {

TEST(LevelIndex, LeadingLevelsOnceThenTheLastTwoInTurn) {
    struct Case {
        int level, index;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3},  {4, 4},   {5, 3}, {6, 4},
                          {7, 3}, {9, 3}, {10, 4}, {100, 4}, {0, 0}, {-3, -3}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::contentIndex(c.level, 2, 2), c.index) << "level " << c.level;
}

TEST(LevelIndex, OtherCounts) {
    // Three leading templates and a cycle of three: 7 -> 4, 9 -> 6, 10 -> 4.
    EXPECT_EQ(shell::contentIndex(7, 3, 3), 4);
    EXPECT_EQ(shell::contentIndex(9, 3, 3), 6);
    EXPECT_EQ(shell::contentIndex(10, 3, 3), 4);
    // A cycle of one repeats the last template.
    EXPECT_EQ(shell::contentIndex(50, 2, 1), 3);
    // No cycle yet: no division by zero.
    EXPECT_EQ(shell::contentIndex(8, 0, 0), 8);
}

}  // namespace
