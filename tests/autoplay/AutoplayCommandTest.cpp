/*
 * Runs the game as a process with the bot at the controls, then judges it by its exit code, its
 * printed log and the state it dumped at the end. Each test has a temporary folder that holds both
 * the save and the dump, so no run sees another's progress. One run is ended by the seconds given,
 * the other by the bot's own success.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Runtime.h"
#include "support/BuiltSave.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace autoplay_test {
namespace {

using testsupport::runGame;
using testsupport::TempFolder;

TEST(AutoplayCommand, TheBotPlaysForTheSecondsGivenAndLogsEachPurchaseWithItsTime) {
    TempFolder dir;
    const auto r = runGame({"--headless", "--autoplay", "--seconds", "30", "--seed", "7",
                            "--data-dir", dir.path(), "--dump-state", dir.file("state.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: 0.00 s playing Level1"), std::string::npos) << r.output;
    // The price is read from the level data, so the expected log line follows a change to the
    // price list.
    const int juicer = testsupport::levelData(1).at("bulidNeedCoin").at(0);
    EXPECT_NE(r.output.find(" s Level1 bought juicer 0 for " + std::to_string(juicer) + " coins"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(" s Level1 bought table 0 for "), std::string::npos) << r.output;
    std::ifstream in(dir.file("state.json"));
    const auto state = nlohmann::json::parse(in);
    EXPECT_NEAR(state["time"].get<double>(), 30.0, 1e-6);
    EXPECT_EQ(state["prefs"]["buildLevel0"], 1);
    EXPECT_EQ(state["prefs"]["table0"], 1);
}

// Headless with no time given, the run is over once the bot has opened the next level.
TEST(AutoplayCommand, AHeadlessRunEndsOnceTheBotHasOpenedTheNextLevel) {
    TempFolder dir;
    const int price = testsupport::levelData(1).at("nextLevelNeed");
    // All but the last 5 coins of the exit are paid and the wallet holds just those 5: at a price
    // of 300 the save would say 295. The bot can thus buy the next level without earning anything
    // first.
    testsupport::writeSave(dir.path(), {{"Level", 1},
                                        {"firstCoin", 2},
                                        {"newGuide", 1},
                                        {"buildLevel0", 1},
                                        {"table0", 1},
                                        {"Coin", 5},
                                        {"nextLevelHasCost", price - 5}});
    const auto r = runGame({"--headless", "--autoplay", "--data-dir", dir.path(), "--dump-state",
                            dir.file("state.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Level1 bought next level for 5 coins"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("tapped Next on the end screen"), std::string::npos) << r.output;
    std::ifstream in(dir.file("state.json"));
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["prefs"]["Level"], 2);
    // No --seconds was passed, so a time below 60 simulated seconds shows that the run stopped by
    // itself soon after the purchase.
    EXPECT_LT(state["time"].get<double>(), 60.0);
}

}  // namespace
}  // namespace autoplay_test
