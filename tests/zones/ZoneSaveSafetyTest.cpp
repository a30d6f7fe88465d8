#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/Sqlite.h"
#include "platform/resources/SceneLoader.h"
#include "platform/services/Log.h"
#include "support/ControlledGame.h"
#include "support/TempFolder.h"
#include "zones/ControlledWalk.h"

namespace zones_test {
namespace {

using testsupport::ControlledGame;
using testsupport::TempFolder;

// What the save says about the first juicer: the balance, what was paid toward its next level,
// and that level.
struct Save {
    int coin = 0;
    int paid = 0;
    int level = 0;
};

// Level 2 with the first table and the second juicer bought, so that the first juicer's zone
// stays on sale for every level, and enough coins for all of them.
const std::map<std::string, int> kSeed = {
    {"Level", 2},  {"Coin", 5000},     {"firstCoin", 2},   {"newGuide", 1},
    {"table0", 1}, {"buildLevel1", 1}, {"buildLevel0", 0}, {"buildHasCost0", 0},
};

// The game's own way into the save: a damaged file would be moved aside and read as empty.
Save readSave(const std::filesystem::path& dir) {
    platform::Log log;
    log.setEchoToStderr(false);
    auto store = platform::PrefsStore::openFolder(dir, log);
    return {store->getInt("Coin"), store->getInt("buildHasCost0"), store->getInt("buildLevel0")};
}

Save seed(const std::filesystem::path& dir) {
    {
        platform::Log log;
        log.setEchoToStderr(false);
        auto store = platform::PrefsStore::openFolder(dir, log);
        store->deleteAll();
        for (const auto& [key, value] : kSeed) store->setInt(key, value);
        store->save();
    }
    return readSave(dir);
}

std::vector<int> juicerPrices() {
    const auto level = platform::SceneLoader::readJson(
        std::filesystem::path(PULP_RESOURCES_DIR) / "levels/Level2.json", "Level2");
    for (const auto& c : level["objects"][0]["components"])
        if (c["type"] == "LevelData") return c["bulidNeedCoin"].get<std::vector<int>>();
    return {};
}

int coinsIn(sqlite3* db) {
    return std::stoi(platform::sqlite::queryText(db, "SELECT value FROM prefs WHERE key = 'Coin'"));
}

// SIGKILL at random moments while the player stands on the first juicer's zone paying, 100
// times, each run going on from the save the last one left. After each kill the save alone
// must account for every coin: the balance, plus what was paid toward the next level, plus the
// prices of the levels completed in that run, is what the balance and paid amount were before.
// The moment is set by the payments themselves: a second reader of the save waits for a
// seeded number of coins to leave the wallet, and the kill follows at once, wherever in its
// frames the game then is.
TEST(ZoneSaveSafety, AKillWhilePayingNeitherLosesNorMakesACoin) {
    TempFolder dir;
    const std::filesystem::path save = dir.path() / platform::PrefsStore::kFileName;
    const std::vector<int> prices = juicerPrices();
    ASSERT_EQ(prices.size(), 3u);
    std::mt19937 random(15);
    std::uniform_int_distribution<int> coinsBeforeKill(1, 25);

    Save before = seed(dir.path());
    int levelsCompleted = 0, coinsPaid = 0;
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int left = -before.paid;
        for (std::size_t l = std::size_t(before.level); l < prices.size(); ++l) left += prices[l];
        if (left < 40) before = seed(dir.path());
        const int wait = coinsBeforeKill(random);
        {
            ControlledGame game({"--data-dir", dir.path().string(), "--fps", "50"});
            const std::string player = "Level2/Player";
            ASSERT_TRUE(walkTo(game, player, {5.8f, 5.f}, 0.5f)) << "round the juicer's counter";
            ASSERT_TRUE(walkTo(game, player, {6.6f, 9.5f}));
            platform::sqlite::Db reader = platform::sqlite::open(save.string());
            const int start = coinsIn(reader.get());
            game.write("step 100000\n");
            long long polls = 0;
            while (coinsIn(reader.get()) > start - wait) ASSERT_LT(++polls, 5'000'000);
            EXPECT_EQ(game.finishWithSignal(SIGKILL), -1);
        }
        const Save after = readSave(dir.path());
        int spent = 0;
        for (int l = before.level; l < after.level; ++l) spent += prices[std::size_t(l)];
        EXPECT_EQ(after.coin + after.paid + spent, before.coin + before.paid)
            << "before: " << before.coin << " + " << before.paid << " at level " << before.level
            << "; after: " << after.coin << " + " << after.paid << " at level " << after.level;
        EXPECT_GE(before.coin - after.coin, wait);
        levelsCompleted += after.level - before.level;
        coinsPaid += before.coin - after.coin;
        before = after;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "no save was ever found damaged";
    EXPECT_GE(levelsCompleted, 3);
    RecordProperty("coinsPaid", coinsPaid);
    RecordProperty("levelsCompleted", levelsCompleted);
}

}  // namespace
}  // namespace zones_test
