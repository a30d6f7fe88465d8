#include <gtest/gtest.h>

#include <string>

#include "platform/Runtime.h"
#include "platform/ui/Text.h"
#include "support/BuiltSave.h"
#include "support/HeadlessGame.h"

namespace {

// Level 1's guide has its own arrow: the goal waits until the guide is over. Later levels show
// the exit's progress from the start, and the pointer once the wallet pays the exit and its
// zone is open.
TEST(ExitGoal, FollowsTheExitsPriceAndPointsAtItOnceItCanBePaid) {
    {
        testsupport::HeadlessGame fresh({{"Level", 1}});
        fresh.seconds(1);
        EXPECT_FALSE(fresh.shown("Display/Canvas/Goal/Label")) << "the guide is showing";
        EXPECT_FALSE(fresh.shown("Display/Canvas/Goal/Arrow"));
    }
    struct Case {
        int coins;
        bool exitOpen;
        int shows;  // the coins the goal counts: never more than the price
        bool arrow;
    };
    const int price = testsupport::levelData(2).at("nextLevelNeed").get<int>();
    for (const Case c :
         {Case{0, false, 0, false}, Case{price - 1, true, price - 1, false},
          Case{price + 50, false, price, false}, Case{price + 50, true, price, true}}) {
        const std::string want =
            "Next level " + std::to_string(c.shows) + "/" + std::to_string(price);
        testsupport::HeadlessGame game({{"Level", 2}, {"Coin", c.coins}});
        game.seconds(0.5);
        // The exit opens with the first table; here its group is opened by hand.
        game.at("Level2/LockObj").setActive(c.exitOpen);
        game.seconds(0.2);
        EXPECT_TRUE(game.shown("Display/Canvas/Goal/Label")) << c.coins;
        EXPECT_EQ(game.at("Display/Canvas/Goal/Label").getComponent<platform::Text>()->text, want);
        EXPECT_EQ(game.shown("Display/Canvas/Goal/Arrow"), c.arrow) << c.coins << c.exitOpen;
    }
}

}  // namespace
