#include <gtest/gtest.h>

#include "autoplay/Finger.h"
#include "platform/services/Input.h"
#include "platform/services/Time.h"

namespace autoplay_test {
namespace {

// The pointer as the game sees it in the next frame.
struct Frame {
    bool held, wentDown, released;
    glm::vec2 at;
};
Frame next(platform::Input& input) {
    input.latch();
    return {input.pointerHeld(), input.pointerWentDown(), input.pointerReleased(),
            input.pointerPosition()};
}

TEST(Finger, WalkingPressesFirstThenDragsAlongTheDirectionFarPastTheRing) {
    platform::Input input;
    const platform::Screen screen{540, 960};
    autoplay::Finger finger;

    finger.walk(input, screen, {0.f, 3.f});  // world +z: screen up
    const Frame press = next(input);
    EXPECT_TRUE(press.held && press.wentDown);
    const glm::vec2 anchor = press.at;
    EXPECT_GT(anchor.y, 0.f);
    EXPECT_LT(anchor.y, 480.f);  // low on the screen, clear of the display at the top

    finger.walk(input, screen, {0.f, 3.f});
    const Frame up = next(input);
    EXPECT_TRUE(up.held && !up.wentDown);
    EXPECT_NEAR(up.at.x, anchor.x, 1e-3f);
    // A tenth of the width is full speed; the drag goes well past it.
    EXPECT_GT(up.at.y - anchor.y, 0.15f * 540.f);

    finger.walk(input, screen, {-1.f, -1.f});  // world -x, -z: down and to the left
    const Frame turn = next(input);
    EXPECT_TRUE(turn.held && !turn.wentDown);
    EXPECT_NEAR(turn.at.x - anchor.x, turn.at.y - anchor.y, 1e-3f);
    EXPECT_LT(turn.at.x, anchor.x);

    finger.walk(input, screen, {0.f, 0.f});  // stand still: the finger comes off
    EXPECT_TRUE(next(input).released);
    EXPECT_FALSE(finger.down());
}

TEST(Finger, ATapPressesAtThePointAndLiftsAtTheNextFrame) {
    platform::Input input;
    autoplay::Finger finger;
    finger.tap(input, {270.f, 300.f});
    const Frame press = next(input);
    EXPECT_TRUE(press.wentDown);
    EXPECT_EQ(press.at, glm::vec2(270.f, 300.f));
    finger.lift(input);
    const Frame release = next(input);
    EXPECT_TRUE(release.released);
    EXPECT_EQ(release.at, glm::vec2(270.f, 300.f));  // released where it pressed: a click
}

}  // namespace
}  // namespace autoplay_test
