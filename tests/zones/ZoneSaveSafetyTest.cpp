#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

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

// What the save says: the balance, every coin paid into a zone toward its next purchase (the
// first juicer's, and any other zone the walk brushed past), and the first juicer's level.
struct Save {
    int coin = 0;
    int paid = 0;
    int level = 0;
};

bool isPaidAmount(const std::string& key) {
    return key.find("HasCost") != std::string::npos;
}

// Level 2 with the first table and the second juicer bought, so that the first juicer's zone
// stays on sale for every level, and enough coins for all of them.
const std::map<std::string, int> kSeed = {
    {"Level", 2},    {"Coin", 5000}, {"firstCoin", 2},
    {"newGuide", 1}, {"table0", 1},  {"buildLevel1", 1},
};

// The game's own way into the save: a damaged file would be moved aside and read as empty.
Save readSave(const std::filesystem::path& dir) {
    platform::Log log;
    log.setEchoToStderr(false);
    auto store = platform::PrefsStore::openFolder(dir, log);
    Save save{store->getInt("Coin"), 0, store->getInt("buildLevel0")};
    for (const auto& [key, value] : store->entries())
        if (isPaidAmount(key)) save.paid += store->getInt(key);
    return save;
}

// A fresh save with the first juicer at `level` and `paid` coins toward the next one.
Save seed(const std::filesystem::path& dir, int level, int paid) {
    {
        platform::Log log;
        log.setEchoToStderr(false);
        auto store = platform::PrefsStore::openFolder(dir, log);
        store->deleteAll();
        for (const auto& [key, value] : kSeed) store->setInt(key, value);
        store->setInt("buildLevel0", level);
        store->setInt("buildHasCost0", paid);
        store->save();
    }
    return readSave(dir);
}

std::vector<int> juicerPrices() {
    const auto level = platform::SceneLoader::readJson(
        std::filesystem::path(PULP_BUILD_RESOURCES_DIR) / "levels/Level2.json", "Level2");
    for (const auto& c : level["objects"][0]["components"])
        if (c["type"] == "LevelData") return c["bulidNeedCoin"].get<std::vector<int>>();
    return {};
}

// Wakes the test whenever something in the save's folder is written, as each commit of the game
// writes its write-ahead log: the test waits on the game's own progress, with no polling.
class SaveWrites {
  public:
    explicit SaveWrites(const std::filesystem::path& dir) : fd_(inotify_init1(IN_CLOEXEC)) {
        inotify_add_watch(fd_, dir.c_str(), IN_MODIFY | IN_CREATE);
    }
    ~SaveWrites() { close(fd_); }
    SaveWrites(const SaveWrites&) = delete;
    SaveWrites& operator=(const SaveWrites&) = delete;

    // False when nothing was written for `guardMs`: the game stopped paying, or stopped.
    bool next(int guardMs) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, guardMs) <= 0) return false;
        char events[4096];
        return read(fd_, events, sizeof events) > 0;
    }

  private:
    int fd_;
};

int valueIn(sqlite3* db, const std::string& key) {
    const std::string value = platform::sqlite::queryText(
        db, ("SELECT value FROM prefs WHERE key = '" + key + "'").c_str());
    return value.empty() ? 0 : std::stoi(value);
}

// Coins paid into every zone toward their next purchases.
int coinsPaidIn(sqlite3* db) {
    const std::string sum = platform::sqlite::queryText(
        db, "SELECT total(value) FROM prefs WHERE key LIKE '%HasCost%'");
    return sum.empty() ? 0 : static_cast<int>(std::stod(sum));
}

// Coins the first juicer's zone still sells from `save` on, counting all paid coins as its.
int leftToSell(const std::vector<int>& prices, const Save& save) {
    int left = -save.paid;
    for (std::size_t l = std::size_t(save.level); l < prices.size(); ++l) left += prices[l];
    return left;
}

// SIGKILL at random moments while the player stands on the first juicer's zone paying, 100
// times. After each kill the save alone must account for every coin: the balance, plus what
// was paid toward the next level, plus the prices of the levels completed in that run, is what
// the balance and paid amount were before. The moment is set by the payments themselves: a
// second reader of the save, woken by each write the game makes to it, waits for a seeded
// number of coins to leave the wallet, and the kill follows at once, wherever in its frames
// the game then is. Runs go on from the save the last one left, in ten stretches, each begun
// a few coins short of a level so that kills come around completed purchases too (and begun
// again whenever the juicer is nearly sold out).
TEST(ZoneSaveSafety, AKillWhilePayingNeitherLosesNorMakesACoin) {
    TempFolder dir;
    const std::filesystem::path save = dir.path() / platform::PrefsStore::kFileName;
    const std::vector<int> prices = juicerPrices();
    ASSERT_EQ(prices.size(), 3u);
    std::mt19937 random(15);
    std::uniform_int_distribution<int> coinsBeforeKill(1, 10);
    std::uniform_int_distribution<int> coinsShort(1, 8);

    Save before;
    int levelsCompleted = 0, coinsPaid = 0;
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        if (kill % 10 == 0 || leftToSell(prices, before) < 20) {
            const int level = (kill / 10) % 3;
            before = seed(dir.path(), level, prices[std::size_t(level)] - coinsShort(random));
        }
        int wait = coinsBeforeKill(random);
        {
            // Two ticks a frame: half the frames for the same play.
            ControlledGame game({"--data-dir", dir.path().string(), "--fps", "25"});
            const std::string hand = "Level2/Player/Model/Hand";
            ASSERT_TRUE(walkTo(game, hand, {5.8f, 5.f}, 0.3f, 2)) << "round the juicer's counter";
            ASSERT_TRUE(walkTo(game, hand, {8.2f, 9.5f}, 0.25f, 2)) << "on the juicer's zone";
            platform::sqlite::Db reader = platform::sqlite::open(save.string());
            SaveWrites writes(dir.path());
            const Save walked{valueIn(reader.get(), "Coin"), valueIn(reader.get(), "buildHasCost0"),
                              valueIn(reader.get(), "buildLevel0")};
            EXPECT_EQ(coinsPaidIn(reader.get()), walked.paid) << "only the juicer took coins";
            // A commit may be written a moment before a reader sees it; the next coin's write
            // wakes the test again, so one coin must be left to sell after the awaited ones.
            wait = std::max(0, std::min(wait, leftToSell(prices, walked) - 1));
            game.write("step 100000\n");
            while (valueIn(reader.get(), "Coin") > walked.coin - wait)
                ASSERT_TRUE(writes.next(30'000));
            EXPECT_EQ(game.finishWithSignal(SIGKILL), -1);
        }
        const Save after = readSave(dir.path());
        int spent = 0;
        for (int l = before.level; l < after.level; ++l) spent += prices[std::size_t(l)];
        EXPECT_EQ(after.coin + after.paid + spent, before.coin + before.paid)
            << "before: " << before.coin << " + " << before.paid << " at level " << before.level
            << "; after: " << after.coin << " + " << after.paid << " at level " << after.level;
        EXPECT_GE(before.coin - after.coin, wait) << "killed while paying";
        levelsCompleted += after.level - before.level;
        coinsPaid += before.coin - after.coin;
        before = after;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "no save was ever found damaged";
    EXPECT_GE(levelsCompleted, 10);
    RecordProperty("coinsPaid", coinsPaid);
    RecordProperty("levelsCompleted", levelsCompleted);
}

}  // namespace
}  // namespace zones_test
