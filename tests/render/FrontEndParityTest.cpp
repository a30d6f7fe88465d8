/*
 * Runs the game twice as a separate process, headless and offscreen, with the same input, and
 * compares the state each run dumps as JSON. A machine without a suitable graphics context skips
 * the test after the headless half has passed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "render/OffscreenScene.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

using testsupport::runGame;
using testsupport::TempFolder;

// Gives a discarded value instead of throwing when the file is missing or malformed, so the caller
// has to check for that.
nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// The same replayed input leaves the game in the same state whether or not it is drawn.
TEST(FrontEndParity, HeadlessAndOffscreenRunsDumpTheSameState) {
    TempFolder dir;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game opens it. The last event comes at 1.00 s, inside the 1.5 s run.
    std::ofstream(dir.file("input.txt")) << "0.10 down 270 700\n"
                                            "0.20 move 300 620\n"
                                            "0.45 move 200 500\n"
                                            "0.60 up\n"
                                            "0.70 key C\n"
                                            "0.90 down 270 100\n"
                                            "1.00 up\n";
    // Both runs get the same seed and input but a data folder of their own, so nothing the first
    // run stores can reach the second.
    const auto run = [&](const std::string& mode, const std::string& name) {
        std::vector<std::string> args = {mode,
                                         "--seconds",
                                         "1.5",
                                         "--seed",
                                         "7",
                                         "--input",
                                         dir.file("input.txt"),
                                         "--data-dir",
                                         dir.file(name),
                                         "--dump-state",
                                         dir.file(name + ".json")};
        if (mode == "--offscreen") {
            args.push_back("--screenshot");
            args.push_back(dir.file("last.png"));
        }
        return runGame(args);
    };
    const auto headless = run("--headless", "headless");
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    const auto offscreen = run("--offscreen", "offscreen");
    // Must stand before the exit code check, which would report a lacking context as a failure.
    // Other errors still fail there.
    if (offscreen.exitCode != 0 && offscreen.output.find("OpenGL ES") != std::string::npos)
        GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context here: " << offscreen.output;
    ASSERT_EQ(offscreen.exitCode, 0) << offscreen.output;

    const auto a = readJson(dir.file("headless.json"));
    const auto b = readJson(dir.file("offscreen.json"));
    // Without this check, two unreadable dumps could be taken for a result about the game.
    ASSERT_FALSE(a.is_discarded());
    EXPECT_EQ(a, b);
    const render::Picture last = rendertest::readPng(dir.file("last.png"));
    EXPECT_EQ(last.width, 540);
    EXPECT_EQ(last.height, 960);
}

}  // namespace
