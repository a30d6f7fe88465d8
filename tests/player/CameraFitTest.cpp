#include <gtest/gtest.h>

#include <cstdio>

#include "platform/Runtime.h"
#include "platform/ui/Camera.h"
#include "player/FixDir.h"
#include "support/HeadlessGame.h"

namespace {

// Level 1's floor spans x -9..9 and z -8..22.
constexpr float kFloorEdge = 9.f;
constexpr float kFarWall = 22.f;

struct Seen {
    float x, y;  // shares of the screen's width and height from the bottom-left corner
};

Seen seen(testsupport::HeadlessGame& game, const glm::vec3& world) {
    const glm::vec3 at = platform::Camera::main()->worldToScreenPoint(world);
    const platform::Screen& screen = game.r().screen;
    return {at.x / static_cast<float>(screen.width), at.y / static_cast<float>(screen.height)};
}

// Level 1 at its start, framed on a phone held upright, a large phone and a desktop window.
// Upright, the character stands low with the way ahead in view; wide, the whole room's width
// fills most of the window and the first table (0, 2.2) shows above the bottom edge with room
// for its customers.
TEST(CameraFit, PortraitLooksAheadAndWideFramesTheRoom) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{540, 960}, Case{1080, 1920}, Case{1600, 900}}) {
        testsupport::HeadlessGame game({{"Level", 1}}, c.width, c.height);
        game.seconds(1.5);
        ASSERT_NE(platform::Camera::main(), nullptr);
        const glm::vec3 player = game.at("Level1/Player").transform().position();
        const Seen me = seen(game, player);
        const Seen left = seen(game, {-kFloorEdge, 0, player.z});
        const Seen right = seen(game, {kFloorEdge, 0, player.z});
        const Seen table = seen(game, {0, 0, 2.2f});
        std::printf("%dx%d: player %.2f up, floor edges at %.2f and %.2f, table %.2f up\n", c.width,
                    c.height, me.y, left.x, right.x, table.y);
        if (c.height > c.width) {
            EXPECT_GT(me.y, 0.24f) << c.width << "x" << c.height;
            EXPECT_LT(me.y, 0.34f) << "the way ahead shows";
        } else {
            EXPECT_LT(right.x - left.x, 1.f) << "the room is not wider than the window";
            EXPECT_GT(right.x - left.x, 0.7f) << "little lawn beside the room";
            EXPECT_GT(left.x, 0.f);
            EXPECT_LT(right.x, 1.f) << "the whole room's width is in view";
            EXPECT_GT(table.y, 0.15f) << "the table and its seated customer are in view";
        }
    }
}

// With the starting coins taken, the guide leads to juicer 0's zone by the far side wall, off a
// phone's screen: the view leans that way (the display's edge pointer shows the rest), the
// character still well on the screen.
TEST(CameraFit, LeansTowardsTheGuidesNextStep) {
    testsupport::HeadlessGame game({{"Level", 1}});
    game.seconds(0.5);
    platform::Transform& player = game.at("Level1/Player").transform();
    const glm::vec3 zoneAt = game.at("Level1/JuicerArea0/BuildZone").transform().position();
    player.setPosition(game.at("Level1/StartCoin").transform().position());
    game.seconds(0.1);
    const float before = seen(game, zoneAt).x;
    player::FixDir::fixDir->tarTrans = &game.at("Level1/HideBuild").transform();
    game.seconds(3);
    const Seen zone = seen(game, zoneAt);
    const Seen me = seen(game, player.position());
    std::printf("the zone from the coins: at %.2f across, %.2f without the lean; the player %.2f\n",
                zone.x, before, me.x);
    EXPECT_GT(before, 1.f) << "off the screen without the lean";
    EXPECT_LT(zone.x, before - 0.12f) << "the view leans towards the guide's next step";
    EXPECT_GT(me.x, 0.1f);
}

// Upright, beside a side wall the view keeps to the room instead of showing the street. By the
// far wall, where nothing lies ahead, the view draws back to show the way back to the bin and
// the juicers (a wide window shows less of the distance, so the character rises more there).
TEST(CameraFit, KeepsToTheRoomBesideAndBeforeItsWalls) {
    struct Case {
        glm::vec2 size;
        float highest;  // the highest the character may stand by the far wall
        float bin;      // the lowest the bin may show
    };
    for (const Case c : {Case{{540, 960}, 0.5f, 0.1f}, Case{{1600, 900}, 0.65f, 0.f}}) {
        const glm::vec2 size = c.size;
        testsupport::HeadlessGame game({{"Level", 1}}, static_cast<int>(size.x),
                                       static_cast<int>(size.y));
        game.seconds(0.5);
        platform::Transform& player = game.at("Level1/Player").transform();
        if (size.y > size.x) {
            player.setPosition({7.4f, 0.f, 5.f});
            game.seconds(0.1);
            const Seen me = seen(game, player.position());
            const Seen pastWall = seen(game, {kFloorEdge + 1.6f, 0, 5.f});
            EXPECT_LT(me.x, 0.92f) << "the character beside the wall is on the screen";
            EXPECT_GT(pastWall.x, 1.f) << "little past the wall shows";
        }
        player.setPosition({0.f, 0.f, 16.f});
        game.seconds(0.1);
        const Seen me = seen(game, player.position());
        const Seen bin = seen(game, {0, 0, 9.5f});
        const Seen wall = seen(game, {0, 0, kFarWall});
        std::printf("%gx%g: by the far wall the player is %.2f up, the bin %.2f, the wall %.2f\n",
                    size.x, size.y, me.y, bin.y, wall.y);
        EXPECT_LT(me.y, c.highest) << size.x;
        EXPECT_GT(bin.y, c.bin) << size.x << ": the way back is in view";
        EXPECT_GT(wall.y, 0.55f) << size.x << ": the room, not the street, fills the screen";
    }
}

}  // namespace
