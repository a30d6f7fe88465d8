#include <gtest/gtest.h>

#include <string>

#include "app/StateDump.h"
#include "autoplay/BotGame.h"
#include "progress/LevelData.h"
#include "shell/Sounds.h"
#include "support/TempFolder.h"

namespace autoplay_test {
namespace {

// Two minutes of level 1 as the bot plays it, read back from the state dump: every event of
// the loop is heard, and the coin sounds match the coins that moved one for one.
TEST(GameSounds, ALevelPlayedSoundsEveryEventOfTheLoopOnceForEachCoin) {
    testsupport::TempFolder dir;
    BotGame game(dir.path(), 1);
    while (game.played() < 120) game.step();
    const nlohmann::json dump = app::dumpState(game.runtime(), "Display");
    const nlohmann::json& sounds = dump.at("sounds");
    using namespace shell::sound;
    for (const char* name : {kFruitPicked, kItemPutDown, kJuiceReady, kJuiceServed,
                             kCustomerPleased, kCoinCollected, kCoinPaid, kPurchase})
        EXPECT_GT(sounds.value(name, 0), 0) << name << " in " << sounds.dump();

    const nlohmann::json& prefs = dump.at("prefs");
    const int earned = prefs.at("levelEarned");
    const int balance = prefs.at("Coin");
    // Earnings are the starting pile, granted whole, and one coin per customer coin landed.
    ASSERT_NE(progress::LevelData::levelData(), nullptr);
    const int startingPile = progress::LevelData::levelData()->coinNum;
    EXPECT_EQ(sounds.value(kCoinCollected, 0), earned - startingPile);
    // Every coin spent went into a zone, one tick each.
    EXPECT_EQ(sounds.value(kCoinPaid, 0), earned - balance);
}

}  // namespace
}  // namespace autoplay_test
