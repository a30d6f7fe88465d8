/*
 * Runs the game as a child process and checks what can be seen from outside: its exit code or
 * ending signal, its output, the SQLite save and the JSON state dump. Most tests make a temporary
 * data folder, write a small timed input script if they need one, run a few headless frames, then
 * read the save and the dump back. Several rely on the developer key C, which adds 100 coins, as a
 * change that is easy to trace from the input to the save. Exit code 0 stands for a good run, 1
 * for a failure while starting or saving, and 2 for bad arguments.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/services/Log.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

using prefs_test::query;
using testsupport::runGame;
using testsupport::TempFolder;

// The coin balance in the save, as the sqlite3 tool reads it.
std::string coins(const TempFolder& dir) {
    const auto rows =
        query(dir.path() / "prefs.sqlite", "SELECT value FROM prefs WHERE key = 'Coin'");
    // "none" keeps a missing Coin row apart from a stored balance of 0.
    return rows.empty() ? "none" : rows[0][0];
}

TEST(Process, ExitCodes) {
    TempFolder dir;
    // A regular file cannot have children, so using file + "/sub" as the data folder makes
    // creating it fail.
    const std::string file = dir.file("plain-file");
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    // The cases share one temporary folder and run in this order. An empty `says` is found in any
    // output, so the last case checks the exit code alone.
    const std::vector<Case> cases = {
        {{"--help"}, 0, "usage: pulpstand"},
        {{"--version"}, 0, "pulpstand "},
        {{"--frames", "x"}, 2, "usage: pulpstand"},
        {{"--no-such-flag"}, 2, "unknown argument '--no-such-flag'"},
        {{"--headless", "--frames", "1", "--data-dir", file + "/sub"},
         1,
         "cannot create the data folder"},
        {{"--headless", "--frames", "1", "--input", dir.file("missing.txt")}, 2, "missing.txt"},
        {{"--headless", "--frames", "1", "--data-dir", dir.file("data"), "--input", dir.file("")},
         2,
         "is a folder, not an input file"},
        {{"--headless", "--frames", "1", "--data-dir", dir.file("data"), "--resources",
          dir.file("none")},
         1,
         "none  (--resources)"},
        {{"--headless", "--frames", "2", "--data-dir", dir.path()}, 0, ""},
    };
    for (const Case& c : cases) {
        const auto r = runGame(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back() << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// The build tree's resources by default; a copy named by the environment instead.
TEST(Process, LoadsTheResourcesItIsPointedAt) {
    TempFolder dir;
    const auto copy = dir.path() / "copy";
    std::filesystem::copy(PULP_BUILD_RESOURCES_DIR, copy, std::filesystem::copy_options::recursive);
    const std::vector<std::string> args = {"--headless", "--frames", "1", "--data-dir",
                                           dir.file("data")};
    // The same arguments serve both runs; the environment variable passed to the second is what
    // changes the folder.
    const auto built = runGame(args);
    ASSERT_EQ(built.exitCode, 0) << built.output;
    EXPECT_NE(built.output.find("resources from " +
                                std::filesystem::path(PULP_BUILD_RESOURCES_DIR).string()),
              std::string::npos)
        << built.output;
    const auto copied = runGame(args, {{"PULPSTAND_RESOURCES", copy.string()}});
    ASSERT_EQ(copied.exitCode, 0) << copied.output;
    EXPECT_NE(copied.output.find("resources from " + copy.string()), std::string::npos)
        << copied.output;
}

TEST(Process, DumpsTheStateWhenTheRunEnds) {
    TempFolder dir;
    const auto r = runGame({"--headless", "--frames", "3", "--data-dir", dir.path(), "--dump-state",
                            dir.file("state.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir.file("state.json"));
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frame"], 3);
    // No --fps is given, so this also pins the default step of 1/60 s: three frames make 0.05 s.
    EXPECT_NEAR(j["time"].get<double>(), 3.0 / 60, 1e-9);
    EXPECT_TRUE(j["prefs"].is_object());
    EXPECT_TRUE(j["objects"].is_array());
}

}  // namespace

namespace {

// There is no --frames limit, so it is the signal that ends the run. Exit code 0 with no ending
// signal shows that the game caught it and shut down in order, writing both the save and the dump.
TEST(Process, ATerminatedRunExitsCleanlyWithItsStoreAndDump) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(sig));
        TempFolder dir;
        std::ofstream(dir.file("in.txt")) << "0 key C\n0.05 key C\n";
        const auto r =
            testsupport::runGameUntil({"--headless", "--data-dir", dir.path(), "--input",
                                       dir.file("in.txt"), "--dump-state", dir.file("state.json")},
                                      "input replay finished", sig);
        EXPECT_EQ(r.signal, 0) << r.output;
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(dir.file("state.json"));
        ASSERT_TRUE(in) << r.output;
        const auto j = nlohmann::json::parse(in);
        // The second key press is due at 0.05 s, which is three frames at 60 per second, so the
        // run must have gone past frame 3.
        EXPECT_GE(j["frame"].get<int>(), 4);
        // Two presses of C at 100 coins each.
        EXPECT_EQ(coins(dir), "200");
    }
}

// While the game is still reading its input at the start, SIGINT must kill it outright, in
// contrast to a run under way, which exits with 0. A named pipe holds the game in that read for as
// long as the test needs.
TEST(Process, AStartStillReadingAnInputPipeEndsAtCtrlC) {
    TempFolder dir;
    const std::string pipe = dir.file("in.fifo");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int pid = testsupport::spawnGame(
        {"--headless", "--frames", "1", "--data-dir", dir.path(), "--input", pipe}, {},
        STDIN_FILENO, quiet, quiet);
    // The child has its own copies of this descriptor for its output and errors.
    close(quiet);
    // Opening the writing end waits for the game to open the reading end: it is reading now,
    // and stays so until the writer closes.
    const int writer = open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // The signal has to come before the writer closes: closing first would give the game an end of
    // file and let the start go on.
    kill(pid, SIGINT);
    // Closing now also keeps waitpid from hanging if the signal did not end the game, since its
    // read then returns.
    close(writer);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT)
        << "a handler that only sets a flag would have let the start read on (status " << status
        << ")";
}

// Writing to a pipe with no reader raises SIGPIPE, whose default action ends the process. The
// saved 100 coins show that the run got as far as handling its input and saving.
TEST(Process, OutputIntoAClosedPipeDoesNotEndTheGame) {
    TempFolder dir;
    std::ofstream(dir.file("in.txt")) << "0 key C\n";
    const auto r = testsupport::runGameIntoClosedPipe(
        {"--headless", "--frames", "30", "--data-dir", dir.path(), "--input", dir.file("in.txt")});
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(coins(dir), "100");
}

TEST(Process, ARunWhoseProgressCannotBeSavedSaysSoAndExitsWithOne) {
    TempFolder dir;
    // This first run creates the prefs table, which the triggers below need, and stores a balance
    // of 0.
    ASSERT_EQ(runGame({"--headless", "--frames", "1", "--data-dir", dir.path()}).exitCode, 0);
    // Saving now fails until the end of the run, as on a full disk.
    query(dir.path() / "prefs.sqlite",
          "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); "
          "END; CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, "
          "'refused'); END");
    std::ofstream(dir.file("in.txt")) << "0 key C\n";
    const auto r = runGame({"--headless", "--frames", "5", "--data-dir", dir.path(), "--input",
                            dir.file("in.txt"), "--dump-state", dir.file("state.json")});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("pulpstand: this run's progress is not saved: cannot save to \"" +
                            dir.file("prefs.sqlite") + "\": refused"),
              std::string::npos)
        << r.output;
    // The refused save leaves the first run's balance in the file, while the dump below has the
    // 100 coins.
    EXPECT_EQ(coins(dir), "0");
    std::ifstream in(dir.file("state.json"));
    EXPECT_EQ(nlohmann::json::parse(in)["prefs"]["Coin"], 100) << "the dump still shows the run";
}

TEST(Process, ASecondCopyOnTheSameDataFolderSaysItIsInUse) {
    TempFolder dir;
    platform::Log log;
    log.setEchoToStderr(false);
    // The test plays the part of the other copy: `first` stays open until the end of the test, so
    // the folder is in use while the game starts.
    auto first = platform::PrefsStore::openFolder(dir.path(), log);
    first->setInt("Coin", 7);
    ASSERT_TRUE(first->save());
    const auto r = runGame({"--headless", "--frames", "3", "--data-dir", dir.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("pulpstand: the data folder \"" + dir.path().string() +
                            "\" is in use by another copy of the game"),
              std::string::npos)
        << r.output;
    // The refused start must change neither the holder's values in memory nor the saved file.
    EXPECT_EQ(first->getInt("Coin"), 7);
    EXPECT_EQ(coins(dir), "7");
}

TEST(Process, TheDumpWritesStoredTextThatIsNotUtf8WithReplacementCharacters) {
    TempFolder dir;
    ASSERT_EQ(runGame({"--headless", "--frames", "1", "--data-dir", dir.path()}).exitCode, 0);
    // The bytes are 'A', 0xFF and 'B'. 0xFF cannot occur in UTF-8, so the dump must replace that
    // one byte with U+FFFD and keep its neighbours. The game's earlier run has made the table.
    query(dir.path() / "prefs.sqlite", "INSERT INTO prefs VALUES('name', CAST(x'41ff42' AS TEXT))");
    const auto r = runGame({"--headless", "--frames", "1", "--data-dir", dir.path(), "--dump-state",
                            dir.file("state.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir.file("state.json"));
    EXPECT_EQ(nlohmann::json::parse(in)["prefs"]["name"], "A\uFFFDB");
}

TEST(Process, ADragFarOffTheScreenIsHeldAtItsEdge) {
    TempFolder dir;
    // The press is never released, so the drag lasts from 0.1 s to the end of the 60 frames. 1e300
    // is a finite double but far beyond the range of a float.
    std::ofstream(dir.file("in.txt")) << "0 down 270 700\n0.1 move 1e300 700\n";
    const auto r = runGame({"--headless", "--frames", "60", "--data-dir", dir.path(), "--input",
                            dir.file("in.txt"), "--dump-state", dir.file("state.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir.file("state.json"));
    const auto state = nlohmann::json::parse(in);
    bool playerMoved = false;
    for (const auto& o : state["objects"]) {
        // The JSON library writes NaN and infinity as null, so a position spoilt by the huge
        // coordinate shows up here as something other than a number.
        for (const auto& v : o["position"]) ASSERT_TRUE(v.is_number()) << o["path"] << " is NaN";
        if (o["path"] == "Level1/Player") playerMoved = o["position"][0].get<double>() > 0.5;
    }
    EXPECT_TRUE(playerMoved) << "a drag held at the right edge steers right";
}

}  // namespace
