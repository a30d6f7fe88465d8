#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"
#include "support/ControlledGame.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ControlledGame;
using testsupport::TempFolder;

fs::path saveOf(const TempFolder& dir) {
    return dir.path() / "prefs.sqlite";
}

void moveSaveAway(const TempFolder& dir) {
    for (const char* s : {"", "-wal", "-shm"})
        if (fs::exists(saveOf(dir).string() + s))
            fs::rename(saveOf(dir).string() + s, dir.file("moved") + s);
}

std::string coinsIn(const fs::path& save) {
    if (!fs::is_regular_file(save)) return "no save";
    const auto rows = prefs_test::query(save, "SELECT value FROM prefs WHERE key = 'Coin'");
    return rows.empty() ? "none" : rows[0][0];
}

// The running game's save taken from under it: the game says so and writes its whole state
// to a new save at the path, which the next start reads; where it cannot, the run ends with
// exit code 1 and says that its progress is lost.
TEST(SaveTakenAway, TheRunningGameMakesItAnewOrSaysItsProgressIsNotSaved) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> takeAway;
        bool canBeMadeAnew;
    };
    const Case cases[] = {
        {"the data folder deleted", [](const TempFolder& d) { fs::remove_all(d.path()); }, true},
        {"the save deleted",
         [](const TempFolder& d) {
             for (const char* s : {"", "-wal", "-shm"}) fs::remove(saveOf(d).string() + s);
         },
         true},
        {"the save moved away", moveSaveAway, true},
        {"a folder put in its place",
         [](const TempFolder& d) {
             moveSaveAway(d);
             fs::create_directory(saveOf(d));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        ControlledGame game({"--data-dir", dir.path().string()});
        game.send("step 3");
        game.send("key C");  // the developer key's coins
        game.send("step 3");
        ASSERT_EQ(coinsIn(saveOf(dir)), "100") << game.log();
        c.takeAway(dir);
        game.send("step 200");  // past the store's next look at its file
        const int exitCode = game.finish();
        if (c.canBeMadeAnew) {
            EXPECT_EQ(exitCode, 0) << game.log();
            EXPECT_EQ(coinsIn(saveOf(dir)), "100") << "the whole state, not just the last frame";
            EXPECT_NE(game.log().find("is no longer the file the game saves to"), std::string::npos)
                << game.log();
        } else {
            EXPECT_EQ(exitCode, 1) << game.log();
            EXPECT_NE(game.log().find("pulpstand: this run's progress is not saved"),
                      std::string::npos)
                << game.log();
            EXPECT_TRUE(fs::is_directory(saveOf(dir))) << "what stands there is left alone";
        }
    }
}

}  // namespace
