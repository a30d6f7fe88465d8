#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "platform/Runtime.h"
#include "player/FixDir.h"
#include "player/PlayerMove.h"
#include "support/TempFolder.h"

namespace {

// The store a previous run left behind in `dir`.
void storeBefore(const std::string& dir, const std::string& key, int value) {
    platform::RuntimeOptions o;
    o.dataDir = dir;
    o.echoLog = false;
    platform::Runtime r(o);
    r.prefs().setInt(key, value);
    r.prefs().save();
}

// The game as the command line runs it, at 50 frames a second so that every frame is one
// physics tick, with the input file `script` (pixels from the top-left of 540 x 960).
std::unique_ptr<app::Session> startGame(const testsupport::TempFolder& dir,
                                        const std::string& script) {
    const std::string input = dir.file("input.txt");
    std::ofstream(input) << script;
    app::Options o;
    o.headless = true;
    o.fps = 50;
    o.dataDir = dir.path();
    o.inputFile = input;
    return std::make_unique<app::Session>(o, std::make_unique<app::HeadlessFrontEnd>(o.fps));
}

glm::vec3 playerPosition() {
    return player::PlayerMove::playerMove->transform().position();
}

// Each event goes to the first frame starting at or after it (frame n starts at (n - 1) / 50 s):
// down in frame 6, 100 px to the right in frame 11, up in frame 41.
const char* kDragRight = "0.1 down 270 480\n0.2 move 370 480\n0.8 up\n";

TEST(WalkEndToEnd, DragOfAHundredPixelsWalksAlongWorldXEachPhysicsTick) {
    struct Case {
        int shoeLevel;
        float step;
        float height;
    };
    for (const Case c : {Case{0, 0.08f, 0.f}, Case{1, 0.088f, 0.15f}}) {
        SCOPED_TRACE(c.shoeLevel);
        testsupport::TempFolder dir;
        storeBefore(dir.path(), "shoeLevel", c.shoeLevel);
        auto game = startGame(dir, kDragRight);
        const float startX = playerPosition().x;
        int walked = 0;
        for (int frame = 1; frame <= 60; ++frame) {
            const glm::vec3 before = playerPosition();
            game->step();
            const glm::vec3 step = playerPosition() - before;
            EXPECT_NEAR(playerPosition().y, c.height, 1e-5f);
            EXPECT_NEAR(step.z, 0.f, 1e-6f);
            // The drag of frame 11 deflects the knob, so the walk begins with the physics tick
            // of frame 12 and ends with the release in frame 41, whose tick runs before the
            // frame tick sees the release.
            if (frame >= 12 && frame <= 41) {
                EXPECT_NEAR(step.x, c.step, 1e-5f) << "frame " << frame;
                ++walked;
            } else {
                EXPECT_EQ(step.x, 0.f) << "frame " << frame;
            }
        }
        EXPECT_EQ(walked, 30);
        EXPECT_NEAR(playerPosition().x - startX, 30 * c.step, 1e-4f);
    }
}

TEST(WalkEndToEnd, ArrowPointsAtTheStartingCoinsOnlyOnLevelOne) {
    {
        testsupport::TempFolder dir;
        auto game = startGame(dir, "");
        game->step();
        platform::Transform* target = player::FixDir::fixDir->tarTrans.get();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->gameObject().path(), "Level1/StartCoin");
        game->step();
        EXPECT_TRUE(player::FixDir::fixDir->gameObject().child(0)->activeSelf());
    }
    {
        testsupport::TempFolder dir;
        storeBefore(dir.path(), "Level", 2);
        auto game = startGame(dir, "");
        game->step();
        EXPECT_EQ(player::FixDir::fixDir->tarTrans.get(), nullptr);
        EXPECT_FALSE(player::FixDir::fixDir->gameObject().activeSelf());
    }
}

}  // namespace
