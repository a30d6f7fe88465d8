#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/services/Log.h"

namespace platform {
namespace {

using Entries = std::vector<std::pair<std::string, PrefValue>>;

// Runs `body` in a child process; the body ends by killing it with SIGKILL, so no destructor
// or exit handler gets to commit anything.
void runAndKill(const std::function<void()>& body) {
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        try {
            body();
        } catch (...) {
        }
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child did not reach the kill (status " << status << ")";
}

TEST(PrefsCrash, AKilledProcessKeepsTheLastCommittedFrameWhole) {
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> unfinishedFrame;
    };
    const Case cases[] = {
        {"overwrites, additions, a delete",
         [](PrefsStore& s) {
             s.setInt("Coin", 9);
             s.setInt("tableHasCost0", 4);
             s.deleteKey("name");
             s.setInt("carLevel", 1);
             s.setSetting("haptics", 0);
         }},
        {"delete everything", [](PrefsStore& s) { s.deleteAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_test::TempFolder dir;
        runAndKill([&] {
            Log log;
            log.setEchoToStderr(false);
            auto store = PrefsStore::openFolder(dir.path(), log);
            store->setInt("Coin", 10);
            store->setInt("tableHasCost0", 3);
            store->setString("name", "stand");
            store->setSetting("haptics", 1);
            if (!store->commitFrame()) return;
            c.unfinishedFrame(*store);
            raise(SIGKILL);
        });

        Log log;
        log.setEchoToStderr(false);
        auto store = PrefsStore::openFolder(dir.path(), log);
        EXPECT_EQ(store->entries(),
                  (Entries{{"Coin", 10}, {"name", std::string("stand")}, {"tableHasCost0", 3}}));
        EXPECT_EQ(store->setting("haptics"), PrefValue(1));
        EXPECT_TRUE(log.history().empty()) << log.history().front();
    }
}

}  // namespace
}  // namespace platform
