#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "render/OffscreenScene.h"
#include "support/ControlledGame.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using testsupport::ControlledGame;
using testsupport::TempFolder;

// An offscreen controlled run draws: `shot` writes the current frame, a bad file is an error
// answer and play goes on, and the state matches a headless run of the same commands.
TEST(ControlShot, AnOffscreenRunWritesPicturesAndPlaysAsHeadless) {
    TempFolder dir;
    const std::vector<std::string> play = {"step 10", "down 270 700", "step 3", "move 300 600",
                                           "step 20"};
    ControlledGame offscreen({"--data-dir", dir.file("offscreen")}, /*offscreen=*/true);
    for (const std::string& line : play) {
        try {
            offscreen.send(line);
        } catch (const std::runtime_error& e) {
            if (offscreen.log().find("OpenGL ES") != std::string::npos)
                GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context here: " << offscreen.log();
            throw;
        }
    }
    EXPECT_EQ(offscreen.send("shot " + dir.file("frame.png")), (json{{"ok", true}}));
    const render::Picture p = rendertest::readPng(dir.file("frame.png"));
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);
    // A picture that cannot be written to its end is an error, never an "ok".
    for (const std::string& bad : {dir.file("no-such-folder/frame.png"), std::string("/dev/full")})
        EXPECT_TRUE(offscreen.send("shot " + bad).contains("error")) << bad;
    EXPECT_EQ(offscreen.send("step")["frame"], 34);
    EXPECT_NE(offscreen.log().find("cannot write the picture /dev/full: No space left on device"),
              std::string::npos)
        << offscreen.log();

    const auto run = testsupport::runGame({"--offscreen", "--frames", "2", "--data-dir",
                                           dir.file("run"), "--screenshot", "/dev/full"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write the picture /dev/full"), std::string::npos)
        << run.output;

    ControlledGame headless({"--data-dir", dir.file("headless")});
    for (const std::string& line : play) headless.send(line);
    headless.send("step");
    EXPECT_EQ(offscreen.send("dump"), headless.send("dump"));
}

}  // namespace
