#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FixDir.h"
#include "progress/M_Coin.h"
#include "shell/M_Level.h"
#include "support/BuiltSave.h"
#include "support/HeadlessGame.h"

namespace {

std::string label(testsupport::HeadlessGame& game) {
    return game.at("Display/Canvas/Goal/Label").getComponent<platform::Text>()->text;
}

// The pointer's rectangle, expected wholly on the 540 x 960 screen.
platform::ScreenRect pointerOnScreen(testsupport::HeadlessGame& game) {
    const platform::ScreenRect at =
        game.at("Display/Canvas/Goal/Arrow").getComponent<platform::RectTransform>()->screenRect();
    EXPECT_GE(at.min.x, 0.f);
    EXPECT_GE(at.min.y, 0.f);
    EXPECT_LE(at.max.x, 540.f);
    EXPECT_LE(at.max.y, 960.f);
    return at;
}

bool barGreen(testsupport::HeadlessGame& game) {
    const glm::vec4 c = game.at("Display/Canvas/Goal/Fill").getComponent<platform::Image>()->color;
    return c.g > c.r;
}

// Level 1's guide has its own arrow: the goal waits until the guide is over. Later levels show
// the exit's progress from the start, and the pointer once the wallet pays the exit and its
// zone is open. Until the zone opens the bar is not green, and coins that would pay the exit
// make the label say what opens it, never a full count that reads as ready.
TEST(ExitGoal, FollowsTheExitsPriceAndPointsAtItOnceItCanBePaid) {
    {
        testsupport::HeadlessGame fresh({{"Level", 1}});
        fresh.seconds(1);
        EXPECT_FALSE(fresh.shown("Display/Canvas/Goal/Label")) << "the guide is showing";
        EXPECT_FALSE(fresh.shown("Display/Canvas/Goal/Arrow"));
    }
    struct Case {
        int coins;
        bool juicerBuilt, exitOpen;
        std::string says;  // empty: the count, never more than the price
        int shows;
        bool arrow;
    };
    const int price = testsupport::levelData(2).at("nextLevelNeed").get<int>();
    for (const Case& c :
         {Case{0, false, false, "", 0, false}, Case{price - 1, true, true, "", price - 1, false},
          Case{price + 50, false, false, "Build a juicer first", 0, false},
          Case{price + 50, true, false, "Buy a table first", 0, false},
          Case{price + 50, true, true, "", price, true}}) {
        const std::string want =
            !c.says.empty() ? c.says
                            : "Next level " + std::to_string(c.shows) + "/" + std::to_string(price);
        testsupport::HeadlessGame game(
            {{"Level", 2}, {"Coin", c.coins}, {"buildLevel0", c.juicerBuilt ? 1 : 0}});
        game.seconds(0.5);
        // The exit opens with the first table; here its group is opened by hand.
        game.at("Level2/LockObj").setActive(c.exitOpen);
        game.seconds(0.2);
        EXPECT_TRUE(game.shown("Display/Canvas/Goal/Label")) << c.coins;
        EXPECT_EQ(label(game), want);
        EXPECT_EQ(game.shown("Display/Canvas/Goal/Arrow"), c.arrow) << c.coins << c.exitOpen;
        EXPECT_EQ(barGreen(game), c.exitOpen) << c.coins << c.exitOpen;
        if (c.arrow) pointerOnScreen(game);
    }
}

// The level left behind stays in the scene, switched off, for a while after a level change:
// the goal follows the new level's exit and price at once.
TEST(ExitGoal, FollowsTheNewLevelRightAfterALevelChange) {
    testsupport::HeadlessGame game(
        {{"Level", 1}, {"newGuide", 1}, {"table0", 1}, {"buildLevel0", 1}});
    game.seconds(0.5);
    shell::M_Level::NextLevel();
    game.seconds(0.5);
    const int price = testsupport::levelData(2).at("nextLevelNeed").get<int>();
    progress::M_Coin::GetCoin(price);
    game.at("Level2/LockObj").setActive(true);
    game.seconds(0.2);
    EXPECT_EQ(label(game), "Next level " + std::to_string(price) + "/" + std::to_string(price));
    EXPECT_TRUE(game.shown("Display/Canvas/Goal/Arrow")) << "the new level's exit can be paid";
}

// While the level-1 guide leads, the goal waits, but a step the guide leads to out of view gets
// the pointer at the screen's edge: from the trees with a full pile, the juicer's tray lies off
// the right of a phone's screen, and without it the only station in view that way is the bin.
TEST(ExitGoal, PointsAtTheGuidesStepWhenItIsOutOfView) {
    testsupport::HeadlessGame game(
        {{"Level", 1}, {"firstCoin", 1}, {"buildLevel0", 1}, {"table0", 1}});
    game.seconds(0.5);
    platform::Transform& player = game.at("Level1/Player").transform();
    platform::Transform& tray = game.at("Level1/JuicerArea0/Installation/Tray").transform();
    player::FixDir::fixDir->tarTrans = &tray;  // as once the pile has its first fruit
    struct Case {
        glm::vec3 at;
        bool pointer;
    };
    for (const Case c : {Case{{1.5f, 0.f, 5.f}, false}, Case{{-6.f, 0.f, 15.2f}, true}}) {
        player.setPosition(c.at);
        game.seconds(1);
        EXPECT_FALSE(game.shown("Display/Canvas/Goal/Label")) << "the guide is showing";
        ASSERT_EQ(game.shown("Display/Canvas/Goal/Arrow"), c.pointer) << c.at.x;
        if (!c.pointer) continue;
        const platform::ScreenRect at = pointerOnScreen(game);
        EXPECT_GT(at.min.x, 540 * 0.5f) << "on the right, where the tray lies";
        platform::Transform& arrow = game.at("Display/Canvas/Goal/Arrow").transform();
        EXPECT_LT(std::abs(std::remainder(arrow.localEulerAngles().z, 360.f)), 60.f)
            << "pointing right";
    }
}

}  // namespace
