#include <gtest/gtest.h>

#include <cstdio>

#include "platform/Runtime.h"
#include "platform/ui/Camera.h"
#include "support/HeadlessGame.h"

namespace {

// Level 1 at its start, framed on a phone held upright, a large phone and a desktop window:
// upright, the player stands in the lower part of the screen with the room ahead in view; wide,
// the room's width at the player's depth nearly fills the screen's, so little lawn shows.
TEST(CameraFit, PortraitLooksAheadAndWideFramesTheRoom) {
    struct Case {
        int width, height;
    };
    // Level 1's floor spans x -9..9.
    constexpr float kFloorEdge = 9.f;
    for (const Case c : {Case{540, 960}, Case{1080, 1920}, Case{1600, 900}}) {
        testsupport::HeadlessGame game({{"Level", 1}}, c.width, c.height);
        game.seconds(1.5);
        const platform::Camera* camera = platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        const glm::vec3 player = game.at("Level1/Player").transform().position();
        const glm::vec3 seen = camera->worldToScreenPoint(player);
        const float up = seen.y / static_cast<float>(c.height);
        const float left = camera->worldToScreenPoint({-kFloorEdge, 0, player.z}).x / c.width;
        const float right = camera->worldToScreenPoint({kFloorEdge, 0, player.z}).x / c.width;
        std::printf("%dx%d: player %.2f up, floor edges at %.2f and %.2f\n", c.width, c.height, up,
                    left, right);
        if (c.height > c.width) {
            EXPECT_LT(up, 0.4f) << c.width << "x" << c.height;
            EXPECT_GT(up, 0.15f) << "the character stays well clear of the bottom edge";
        } else {
            // The character starts off the room's middle, so the room's width is what counts.
            EXPECT_LT(right - left, 1.05f) << "the room is not wider than the window";
            EXPECT_GT(right - left, 0.8f) << "little lawn beside the room";
        }
    }
}

}  // namespace
