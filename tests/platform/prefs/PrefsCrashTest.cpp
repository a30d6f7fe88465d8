/*
 * Kills a child process with SIGKILL while it writes a save, then opens the same folder in the
 * parent and checks what survived. The first test kills at a known point, between a committed
 * frame and an unfinished one. The second kills a child that commits without pause and reports
 * each finished frame through a pipe, so the parent knows the least that must be found. The parent
 * opens the store only after waitpid, when the child is gone.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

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
    // An ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        // An exception that got out would unwind into the child's copy of the test runner, which
        // would then go on running tests.
        try {
            body();
        } catch (...) {
        }
        // Reached only if the body returned or threw. _exit skips exit handlers, and the normal
        // exit status makes the parent's check below fail.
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
        // Writes that no commitFrame follows, so none of them may be found later.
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
            // Returning early ends in _exit(3), so a failed commit is reported as a missed kill.
            if (!store->commitFrame()) return;
            c.unfinishedFrame(*store);
            raise(SIGKILL);
        });

        Log log;
        log.setEchoToStderr(false);
        auto store = PrefsStore::openFolder(dir.path(), log);
        // The entries come in key order, and settings are not among them.
        EXPECT_EQ(store->entries(),
                  (Entries{{"Coin", 10}, {"name", std::string("stand")}, {"tableHasCost0", 3}}));
        EXPECT_EQ(store->setting("haptics"), PrefValue(1));
        // Coming back after a kill is normal and must not log anything.
        EXPECT_TRUE(log.history().empty()) << log.history().front();
    }
}

// The game keeps committing frames while the log is folded back into the file on the store's
// own thread; a kill at any moment, checkpoint or not, keeps every frame whose commit returned.
TEST(PrefsCrash, AProcessKilledAtAnyMomentKeepsEveryCommittedFrame) {
    for (int killAfter : {200, 1500, 4000}) {
        SCOPED_TRACE(killAfter);
        prefs_test::TempFolder dir;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(fds[0]);
            Log log;
            log.setEchoToStderr(false);
            auto store = PrefsStore::openFolder(dir.path(), log);
            for (int frame = 1;; ++frame) {
                // A frame's two writes: only both or neither may be found.
                store->setInt("Coin", frame);
                store->setInt("tableHasCost" + std::to_string(frame % 5), frame);
                if (!store->commitFrame()) _exit(3);
                // Sent only after the commit returned, so each number in the pipe stands for a
                // frame that must survive.
                if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(4);
            }
        }
        // With the parent's copy of the write end open, the reads would never see the end of the
        // pipe and the draining loop would hang.
        close(fds[1]);
        int committed = 0;
        for (int frame;
             committed < killAfter && read(fds[0], &frame, sizeof frame) == sizeof frame;)
            committed = frame;
        kill(pid, SIGKILL);
        // Takes in frames reported between the last read and the kill; otherwise the upper limit
        // below would be too low.
        for (int frame; read(fds[0], &frame, sizeof frame) == sizeof frame;) committed = frame;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the child stopped on its own (status " << status << ")";
        ASSERT_GE(committed, killAfter);

        Log log;
        log.setEchoToStderr(false);
        auto store = PrefsStore::openFolder(dir.path(), log);
        const int coin = store->getInt("Coin");
        EXPECT_GE(coin, committed) << "a committed frame was lost";
        // The kill may fall between a commit and its report, so one frame more than reported is
        // possible.
        EXPECT_LE(coin, committed + 1) << "only the frame being reported may be beyond";
        // The frame's second write must match its first: if Coin is 7, tableHasCost2 must be 7
        // too.
        EXPECT_EQ(store->getInt("tableHasCost" + std::to_string(coin % 5)), coin);
        EXPECT_TRUE(log.history().empty()) << log.history().front();
    }
}

}  // namespace
}  // namespace platform
