/*
 * Checks the random orders over many seeds, in two ways. First orders are held to ranges, while
 * later orders are worked out again from a second generator with the same seed and must match
 * exactly. The number and sequence of draws are thus part of what is tested, not just the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "customers/OrderDraw.h"

namespace {

using customers::Order;
using customers::OrderContext;
using platform::Random;

TEST(OrderDraw, AFirstOrderWantsOneToFourOrangeJuicesAtTwoCoinsEachAndABit) {
    std::set<int> amounts;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        Random random(seed);
        const Order o = customers::firstOrder(random);
        EXPECT_EQ(o.type1, 0);
        ASSERT_GE(o.type2, 1);
        ASSERT_LE(o.type2, 4);
        amounts.insert(o.type2);
        const int n = o.type2;
        // One juice needs its own case, as the bounds below would cross: at least 3 but at most 2.
        // For four juices they give 9 to 11.
        if (n == 1)
            EXPECT_EQ(o.tip, 3);  // two coins on the table
        else {
            EXPECT_GE(o.tip, 2 * n + 1);
            EXPECT_LE(o.tip, 3 * n - 1);
        }
    }
    EXPECT_EQ(amounts, (std::set<int>{1, 2, 3, 4}));
}

// The draws of one generator in the order the next order takes them: x (juicer 0 built),
// then y (juicer 1 built), then z for the first table without juicer 1, then the value.
TEST(OrderDraw, NextOrderDrawsXThenYAndGivesTheAmountsByLevelAndAlternation) {
    struct Case {
        const char* what;
        OrderContext context;
    };
    const Case cases[] = {
        {"level 1, both juicers: only orange, amount x", {1, 1, 1, 2, false}},
        {"level 1, table 0 without juicer 1: a fresh z", {1, 1, 0, 0, false}},
        {"level 2, larger amount to tomato", {2, 2, 1, 1, true}},
        {"level 2, larger amount to orange", {2, 2, 1, 1, false}},
        {"level 3, table 0 without juicer 1: a fresh z", {3, 1, 0, 0, true}},
        {"level 3, table 1 without juicer 1: x by the alternation", {3, 1, 0, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The upper argument of the draws grows with the level: 7 at level 1, 11 at level 3.
        const int most = 5 + 2 * c.context.level;
        for (std::uint32_t seed = 1; seed <= 100; ++seed) {
            Random game(seed);
            Random same(seed);
            const Order o = customers::nextOrder(game, c.context);
            const int x = same.range(1, most);
            // Without juicer 1 nothing is drawn here; an extra draw would shift all the later
            // ones.
            const int y = c.context.build1 != 0 ? same.range(1, most) : 0;
            Order expected;
            // x has been drawn by now although this case does not use it, so z is the generator's
            // second value.
            if (c.context.tableNum == 0 && c.context.build1 == 0) {
                const int z = same.range(1, most);
                expected = {0, z, 0};
            } else if (c.context.level == 1) {
                expected = {0, x, 0};
            } else if (c.context.fixDouble) {
                // With y = 0 the larger amount is x, so the whole order goes to type1.
                expected = {std::max(x, y), std::min(x, y), 0};
            } else {
                expected = {std::min(x, y), std::max(x, y), 0};
            }
            const int d = expected.type1 + expected.type2;
            // For d = 4 a draw of 1 gives a tip of 9.
            expected.tip = same.range(1, d) + 2 * d;
            ASSERT_EQ(o, expected) << "seed " << seed;
        }
    }
}

}  // namespace
