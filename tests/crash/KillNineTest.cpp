// kill -9 at random moments of a run that keeps adding coins: after each, the save must pass
// SQLite's integrity check and the next start must load exactly what the file holds. The kills
// are timed by the wall clock, so this runs from .ci/run, outside the unit suite.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Save {
    std::string integrity;
    std::map<std::string, json> rows;  // the game's keys, values as the state dump shows them
};

// Reads the save as another program would: its own connection, which replays a -wal the
// killed run left behind, as the game's next start does.
Save readSave(const fs::path& file) {
    Save save;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        save.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return save;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        save.integrity += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            switch (sqlite3_column_type(stmt, 1)) {
                case SQLITE_INTEGER:
                    save.rows[key] = sqlite3_column_int64(stmt, 1);
                    break;
                case SQLITE_FLOAT:
                    save.rows[key] = sqlite3_column_double(stmt, 1);
                    break;
                default:
                    save.rows[key] = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            }
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return save;
}

TEST(KillNine, EveryKilledRunLeavesASaveTheNextStartLoadsExactly) {
    constexpr int kKills = 30;
    testsupport::TempFolder dir;
    const fs::path data = dir.path() / "data";
    // Developer key C (+100 coins) on every frame at 60 fps, for far longer than a run lasts.
    {
        std::ofstream coins(dir.file("coins.txt"));
        coins << std::setprecision(17);
        for (int frame = 0; frame < 40000; ++frame) coins << frame / 60.0 << " key C\n";
    }
    const std::vector<std::string> run = {"--headless",         "--frames",    "100000000",
                                          "--data-dir",         data.string(), "--input",
                                          dir.file("coins.txt")};
    // Fixed seed: the same moments after the start on every run of the test.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> afterMs(0, 400);

    long long coins = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        const auto after = std::chrono::milliseconds(afterMs(random));
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(after.count()) +
                     " ms");
        const auto killed = testsupport::runGameSignalledAfter(run, after, SIGKILL);
        ASSERT_EQ(killed.signal, SIGKILL) << "the run ended before the kill:\n" << killed.output;
        if (!fs::exists(data / "prefs.sqlite")) continue;  // killed before the store opened

        const Save save = readSave(data / "prefs.sqlite");
        ASSERT_EQ(save.integrity, "ok");
        if (auto it = save.rows.find("Coin"); it != save.rows.end()) {
            const long long now = it->second.get<long long>();
            EXPECT_EQ(now % 100, 0) << "a frame's coins are saved whole or not at all";
            EXPECT_GE(now, coins) << "coins already saved were lost";
            coins = now;
        }

        const auto next =
            testsupport::runGame({"--headless", "--frames", "0", "--data-dir", data.string(),
                                  "--dump-state", dir.file("state.json")});
        ASSERT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(next.output.find("error"), std::string::npos) << next.output;
        std::ifstream in(dir.file("state.json"));
        const json loaded = json::parse(in)["prefs"];
        for (const auto& [key, value] : save.rows) EXPECT_EQ(loaded[key], value) << key;
    }
    EXPECT_GT(coins, 0) << "no run got as far as saving coins";
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "moved aside: " << entry.path();
    std::cout << kKills << " kills; the save ended with " << coins << " coins\n";
}

}  // namespace
