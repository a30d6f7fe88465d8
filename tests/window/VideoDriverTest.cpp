#include <gtest/gtest.h>

#include "render/OffscreenScene.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

using testsupport::runGame;
using testsupport::TempFolder;

// SDL_VIDEODRIVER stands for the machine: a window run that SDL can only give a driver that
// shows nothing says so instead of playing unseen, and an offscreen run keeps its own driver
// whatever the variable says.
TEST(VideoDriver, AWindowNeedsADisplayAndOffscreenIgnoresTheVariable) {
    TempFolder dir;
    const auto window = runGame({"--frames", "1", "--data-dir", dir.file("window")},
                                {{"SDL_VIDEODRIVER", "offscreen"}});
    EXPECT_EQ(window.exitCode, 1) << window.output;
    EXPECT_NE(window.output.find("no display"), std::string::npos) << window.output;

    const auto offscreen = runGame({"--offscreen", "--frames", "1", "--data-dir",
                                    dir.file("offscreen"), "--screenshot", dir.file("shot.png")},
                                   {{"SDL_VIDEODRIVER", "dummy"}});
    if (offscreen.exitCode != 0 && offscreen.output.find("OpenGL ES") != std::string::npos)
        GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context here: " << offscreen.output;
    ASSERT_EQ(offscreen.exitCode, 0) << offscreen.output;
    EXPECT_EQ(rendertest::readPng(dir.file("shot.png")).width, 540);
}

}  // namespace
