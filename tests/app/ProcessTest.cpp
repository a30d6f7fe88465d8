#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

using testsupport::runGame;
using testsupport::TempFolder;

TEST(Process, ExitCodes) {
    TempFolder dir;
    const std::string file = dir.file("plain-file");
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, "usage: pulpstand"},
        {{"--version"}, 0, "pulpstand "},
        {{"--frames", "x"}, 2, "usage: pulpstand"},
        {{"--no-such-flag"}, 2, "unknown argument '--no-such-flag'"},
        {{"--headless", "--frames", "1", "--data-dir", file + "/sub"},
         1,
         "cannot create the data folder"},
        {{"--headless", "--frames", "1", "--input", dir.file("missing.txt")}, 2, "missing.txt"},
        {{"--headless", "--frames", "2", "--data-dir", dir.path()}, 0, ""},
    };
    for (const Case& c : cases) {
        const auto r = runGame(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back() << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST(Process, DumpsTheStateWhenTheRunEnds) {
    TempFolder dir;
    const auto r = runGame({"--headless", "--frames", "3", "--data-dir", dir.path(), "--dump-state",
                            dir.file("state.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir.file("state.json"));
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frame"], 3);
    EXPECT_NEAR(j["time"].get<double>(), 3.0 / 60, 1e-9);
    EXPECT_TRUE(j["prefs"].is_object());
    EXPECT_TRUE(j["objects"].is_array());
}

}  // namespace

namespace {

TEST(Process, ATerminatedRunExitsCleanlyWithItsStoreAndDump) {
    for (int sig : {SIGTERM, SIGINT}) {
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
        EXPECT_GE(j["frame"].get<int>(), 4);
        EXPECT_TRUE(std::filesystem::exists(dir.file("prefs.sqlite")));
    }
}

}  // namespace
