#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/PrefsError.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/services/Log.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::prefsFile;
using prefs_test::readBytes;
using prefs_test::TempFolder;
using prefs_test::writeBytes;

// Links planted in the data folder lead nowhere: the start-up write test never truncates what a
// link under its name points at, and a link in the save's place is refused, naming it.
TEST(PrefsLinks, LinksInTheDataFolderAreNeverFollowed) {
    TempFolder dir, elsewhere;
    platform::Log log;
    log.setEchoToStderr(false);
    const fs::path victim = elsewhere.path() / "victim";
    writeBytes(victim, "keep me");
    fs::create_symlink(victim, dir.path() / (".prefs-write-test-" + std::to_string(getpid())));
    {
        auto store = platform::PrefsStore::openFolder(dir.path(), log);
        EXPECT_TRUE(store->save());
    }
    EXPECT_EQ(readBytes(victim), "keep me");

    TempFolder linked;
    fs::create_symlink(prefsFile(dir), prefsFile(linked));
    try {
        platform::PrefsStore::openFolder(linked.path(), log);
        ADD_FAILURE() << "a linked save was opened";
    } catch (const platform::PrefsError& e) {
        EXPECT_NE(std::string(e.what()).find("a link, which the game does not follow"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
