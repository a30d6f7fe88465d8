/*
 * Follows a shared_ptr's use count through moves of SmallFunction to show where captures live and
 * when they are destroyed.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/tween/SmallFunction.h"

namespace {

using platform::SmallFunction;

TEST(SmallFunction, KeepsSmallCapturesInlineAndLargeOnesOnTheHeap) {
    auto alive = std::make_shared<int>(0);
    std::array<char, 24> small{};  // with the shared_ptr: 40 bytes
    std::array<char, 200> large{};
    small[3] = 7;
    large[150] = 9;
    {
        SmallFunction<int()> a([alive, small] { return small[3]; });
        SmallFunction<int()> b([alive, large] { return large[150]; });
        EXPECT_TRUE(a.storedInline());
        EXPECT_FALSE(b.storedInline());
        // alive itself and the captures in a and b make three owners.
        EXPECT_EQ(alive.use_count(), 3);

        SmallFunction<int()> movedA = std::move(a);
        SmallFunction<int()> movedB = std::move(b);
        // A moved-from function is empty and has given up its capture, so the count below is still
        // 3.
        EXPECT_FALSE(a);
        EXPECT_FALSE(b);
        EXPECT_EQ(movedA(), 7);
        EXPECT_EQ(movedB(), 9);
        EXPECT_EQ(alive.use_count(), 3);

        movedA = std::move(movedB);  // the old inline capture is destroyed
        EXPECT_EQ(alive.use_count(), 2);
        EXPECT_EQ(movedA(), 9);
    }
    EXPECT_EQ(alive.use_count(), 1);
}

}  // namespace
