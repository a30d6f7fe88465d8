#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/services/Log.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::prefsFile;
using prefs_test::query;
using prefs_test::TempFolder;

std::string valueIn(const fs::path& file, const std::string& key) {
    const auto rows = query(file, "SELECT value FROM prefs WHERE key = '" + key + "'");
    return rows.empty() ? "none" : rows[0][0];
}

// The save taken away under a running store: the store notices at its next commit, makes the
// file anew and writes everything it holds there, the keys of earlier commits included.
TEST(PrefsTakenAway, ADeletedOrReplacedSaveIsMadeAnewWithTheWholeState) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> takeAway;
    };
    const Case cases[] = {
        {"the data folder deleted", [](const TempFolder& d) { fs::remove_all(d.path()); }},
        {"the file deleted",
         [](const TempFolder& d) {
             for (const char* s : {"", "-wal", "-shm"}) fs::remove(prefsFile(d).string() + s);
         }},
        {"the file moved away",
         [](const TempFolder& d) {
             for (const char* s : {"", "-wal", "-shm"})
                 fs::rename(prefsFile(d).string() + s, d.file("moved") + s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        platform::Log log;
        log.setEchoToStderr(false);
        auto store = platform::PrefsStore::openFolder(dir.path(), log);
        store->setInt("Level", 3);
        store->setSetting("haptics", 1);
        ASSERT_TRUE(store->save());
        c.takeAway(dir);
        store->setInt("Coin", 40);
        EXPECT_TRUE(store->save());
        EXPECT_FALSE(store->savingFails());
        EXPECT_EQ(valueIn(prefsFile(dir), "Level"), "3");
        EXPECT_EQ(valueIn(prefsFile(dir), "Coin"), "40");
        EXPECT_EQ(query(prefsFile(dir), "SELECT value FROM settings WHERE key = 'haptics'"),
                  (std::vector<std::vector<std::string>>{{"1"}}));
        EXPECT_TRUE(log.contains("is no longer the file the game saves to"));
        // Later commits go to the new file.
        store->setInt("Coin", 41);
        EXPECT_TRUE(store->save());
        EXPECT_EQ(valueIn(prefsFile(dir), "Coin"), "41");
    }
}

// Nothing to write: the loss is still found within a few seconds, by the final save at once.
TEST(PrefsTakenAway, TheFinalSaveFindsALossWithNothingPending) {
    TempFolder dir;
    platform::Log log;
    log.setEchoToStderr(false);
    auto store = platform::PrefsStore::openFolder(dir.path(), log);
    store->setInt("Level", 2);
    ASSERT_TRUE(store->save());
    fs::remove_all(dir.path());
    EXPECT_TRUE(store->save());
    EXPECT_EQ(valueIn(prefsFile(dir), "Level"), "2");
}

// A folder where the file was: no save can be made there; saving fails, with the reason, and
// the writes are kept for a later try.
TEST(PrefsTakenAway, AFolderInTheFilesPlaceMakesSavingFailWithTheReason) {
    TempFolder dir;
    platform::Log log;
    log.setEchoToStderr(false);
    auto store = platform::PrefsStore::openFolder(dir.path(), log);
    store->setInt("Level", 2);
    ASSERT_TRUE(store->save());
    for (const char* s : {"", "-wal", "-shm"})
        fs::rename(prefsFile(dir).string() + s, dir.file("moved") + s);
    fs::create_directory(prefsFile(dir));
    store->setInt("Coin", 9);
    EXPECT_FALSE(store->save());
    EXPECT_TRUE(store->savingFails());
    EXPECT_NE(store->saveFailure().find("the file was taken away and no new one can be made"),
              std::string::npos)
        << store->saveFailure();
    EXPECT_EQ(store->getInt("Coin"), 9);
    EXPECT_TRUE(fs::is_directory(prefsFile(dir))) << "what is in its place is left alone";
}

}  // namespace
