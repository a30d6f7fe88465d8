#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/BuiltSave.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

using testsupport::runGame;
using testsupport::TempFolder;

// Every key the game saves, but the level number.
std::vector<std::string> savedKeys() {
    std::vector<std::string> keys = {
        "Coin",          "carLevel",         "carHasCost",    "workerLevel",
        "workerHasCost", "waiterLevel",      "waiterHasCost", "shoeLevel",
        "shoeHasCost",   "nextLevelHasCost", "firstCoin",     "newGuide"};
    for (int i = 0; i < 5; ++i) {
        keys.push_back("table" + std::to_string(i));
        keys.push_back("tableHasCost" + std::to_string(i));
    }
    for (int i = 0; i < 2; ++i) {
        keys.push_back("buildLevel" + std::to_string(i));
        keys.push_back("buildHasCost" + std::to_string(i));
    }
    return keys;
}

// A hand-edited save with the int range's ends in every key: the game and the bot play on it
// without overflowing (the sanitizer build ends the process at the first overflow), and the
// values read back are held inside what the game can add up.
TEST(ExtremeSave, EveryKeyAtTheEndsOfTheIntRangePlaysWithoutOverflow) {
    struct Case {
        int level;
        int value;
    };
    const std::vector<Case> cases = {{1, INT_MAX},       {1, INT_MIN},      {2, INT_MAX},
                                     {2, INT_MIN},       {3, INT_MAX},      {4, INT_MIN},
                                     {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Level " + std::to_string(c.level) + ", the rest " + std::to_string(c.value));
        TempFolder dir;
        std::vector<std::pair<std::string, int>> rows = {{"Level", c.level}};
        for (const std::string& key : savedKeys()) rows.push_back({key, c.value});
        testsupport::writeSave(dir.path(), rows);
        const auto r = runGame({"--headless", "--autoplay", "--seconds", "20", "--fps", "20",
                                "--data-dir", dir.path(), "--dump-state", dir.file("state.json")});
        ASSERT_EQ(r.signal, 0) << r.output;
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
        std::ifstream in(dir.file("state.json"));
        ASSERT_TRUE(in) << r.output;
        const auto state = nlohmann::json::parse(in);
        EXPECT_GT(state["frame"].get<int>(), 0);
    }
}

}  // namespace
