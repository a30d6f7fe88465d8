/*
 * Feeds touches to the on-screen joystick frame by frame and checks the ring, the knob, the speed
 * and the direction that other code reads. A touch goes down in one frame and moves in a later
 * one, because the first frame only fixes the ring's place. The small rig covers the rules of
 * deflection, release and the end screen; the booted game then checks the shipped layout at
 * several window sizes.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/ui/RectTransform.h"
#include "player/PlayerTestSupport.h"
#include "shell/UI_Manager.h"
#include "support/QuietRuntime.h"

namespace player_test {
namespace {

constexpr glm::vec2 kCentrePx{270.f, 480.f};  // canvas (0, 0)

struct DragCase {
    const char* what;
    glm::vec2 offsetPx;  // 1 px is 2 canvas units on 540 x 960
    float speed;
    glm::vec3 knob;  // canvas units from the ring centre
};

// The knob's offset is the drag in canvas units, cut to a length of 40, and the speed is that
// length over 40. The drag (6, 8) px becomes (12, 16), length 20, speed 0.5. The drag (-300, 400)
// px has the direction (-0.6, 0.8), so the knob stops at (-24, 32).
TEST(Joystick, DeflectionInsideOnAndBeyondTheRing) {
    const DragCase cases[] = {
        {"inside", {6.f, 8.f}, 0.5f, {12.f, 16.f, 0.f}},
        {"exactly on the edge counts as outside", {20.f, 0.f}, 1.f, {40.f, 0.f, 0.f}},
        {"far outside sits on the edge towards the pointer",
         {-300.f, 400.f},
         1.f,
         {-24.f, 32.f, 0.f}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Runtime r(quiet());
        JoystickRig rig(r);
        r.frame(kTick);
        down(r, kCentrePx);
        r.frame(kTick);
        EXPECT_TRUE(rig.ring().activeSelf());
        EXPECT_TRUE(rig.knob().activeSelf());
        EXPECT_FLOAT_EQ(rig.control->speed, 0.f);

        moveTo(r, kCentrePx + c.offsetPx);
        r.frame(kTick);
        EXPECT_NEAR(rig.control->speed, c.speed, 1e-5f);
        const glm::vec3 knob =
            rig.knob().transform().localPosition() - rig.ring().transform().localPosition();
        EXPECT_NEAR(knob.x, c.knob.x, 1e-4f);
        EXPECT_NEAR(knob.y, c.knob.y, 1e-4f);
        // GetDir shortens the offset by 0.02, so a full deflection of 40 has length 0.8, while dir
        // keeps the canvas units.
        EXPECT_NEAR(glm::length(rig.control->GetDir()), glm::length(c.knob) * 0.02f, 1e-5f);
        EXPECT_NEAR(rig.control->dir.x, c.knob.x, 1e-4f);
        EXPECT_NEAR(rig.control->dir.y, c.knob.y, 1e-4f);
        EXPECT_FLOAT_EQ(rig.control->dir.z, 0.f);
    }
}

TEST(Joystick, RingStaysWhereTheTouchBeganAndReleaseKeepsTheDirection) {
    platform::Runtime r(quiet());
    JoystickRig rig(r);
    r.frame(kTick);
    down(r, {370.f, 680.f});  // canvas (200, 400)
    r.frame(kTick);
    moveTo(r, {370.f, 580.f});  // straight down, far beyond the ring
    r.frame(kTick);
    EXPECT_NEAR(rig.ring().transform().localPosition().x, 200.f, 1e-3f);
    EXPECT_NEAR(rig.ring().transform().localPosition().y, 400.f, 1e-3f);
    // The drag of -100 px is -200 canvas units, cut to -40, and -40 x 0.02 = -0.8.
    EXPECT_NEAR(rig.control->GetDir().y, -0.8f, 1e-5f);

    up(r);
    r.frame(kTick);
    EXPECT_FLOAT_EQ(rig.control->speed, 0.f);
    EXPECT_FALSE(rig.ring().activeSelf());
    EXPECT_FALSE(rig.knob().activeSelf());
    EXPECT_EQ(rig.ring().transform().localPosition(), glm::vec3(0.f));
    EXPECT_EQ(rig.knob().transform().localPosition(), glm::vec3(0.f));
    // Consumers keep their own walking flag; the last direction stays until the next touch.
    EXPECT_NEAR(rig.control->GetDir().y, -0.8f, 1e-5f);

    down(r, {100.f, 100.f});
    r.frame(kTick);
    // A new touch clears the old direction at once, before it has moved.
    EXPECT_EQ(rig.control->GetDir(), glm::vec3(0.f));
}

TEST(Joystick, EndScreenHidesItAndStopsTracking) {
    platform::Runtime r(quiet());
    JoystickRig rig(r);
    r.frame(kTick);
    down(r, kCentrePx);
    r.frame(kTick);
    moveTo(r, kCentrePx + glm::vec2(5.f, 0.f));
    r.frame(kTick);
    // 5 px are 10 canvas units, and 10 / 40 = 0.25.
    ASSERT_NEAR(rig.control->speed, 0.25f, 1e-5f);

    shell::UI_Manager::InUI = true;
    moveTo(r, kCentrePx + glm::vec2(15.f, 0.f));
    r.frame(kTick);
    EXPECT_FALSE(rig.ring().activeSelf());
    EXPECT_FALSE(rig.knob().activeSelf());
    // The move to 15 px would have given 0.75. Unlike a release, the end screen leaves speed and
    // dir at their last values, so a reader cannot take a speed above zero as a sign that the
    // joystick is in use.
    EXPECT_NEAR(rig.control->speed, 0.25f, 1e-5f);
    EXPECT_NEAR(rig.control->dir.x, 10.f, 1e-4f);
    // The flag is static and outlives this Runtime, so it is put back for the tests that follow.
    shell::UI_Manager::InUI = false;
}

// The joystick of the shipped display: the ring is drawn as wide as the knob's travel, and full
// speed comes after a drag of about a tenth of a portrait screen's width.
TEST(Joystick, TheDisplaysRingIsTheTravelAndFullSpeedIsATenthOfTheWidth) {
    // The travel is 40 units of the joystick's own canvas, scaled to pixels. On 540x960 that is 40
    // x 540 / 400 = 54 px; on 1600x900 it is 40 x 900 / 711.1, about 50.6 px.
    const struct {
        int width, height;
        float travelPx;
    } cases[] = {{540, 960, 54.f},
                 {1080, 1920, 108.f},
                 {720, 1600, 72.f},
                 {1600, 900, 40.f * 900.f / 711.1f}};  // wide: the height limits
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        shell_test::Game g(testsupport::quietAt(c.width, c.height));
        g.boot();
        g.r.frame(kTick);
        const glm::vec2 start(c.width * 0.5f, c.height * 0.3f);
        down(g.r, start);
        g.r.frame(kTick);
        moveTo(g.r, start + glm::vec2(0.9f * c.travelPx, 0.f));
        g.r.frame(kTick);
        const player::UI_Control* control = player::UI_Control::ui_Control.get();
        ASSERT_NE(control, nullptr);
        EXPECT_NEAR(control->speed, 0.9f, 1e-3f);
        moveTo(g.r, start + glm::vec2(0.f, c.travelPx));
        g.r.frame(kTick);
        EXPECT_NEAR(control->speed, 1.f, 1e-6f);

        const auto rectOf = [&](const char* path) {
            // The rectangles come back in window pixels, so they can be compared directly with the
            // touch points and the travel.
            return g.r.scene.find(path)->getComponent<platform::RectTransform>()->screenRect();
        };
        const platform::ScreenRect ring = rectOf("Display/Canvas/Joystick/Ring");
        const platform::ScreenRect knob = rectOf("Display/Canvas/Joystick/Knob");
        EXPECT_NEAR(ring.size().x, 2 * c.travelPx, 0.05f) << "the ring's radius is the travel";
        EXPECT_NEAR(ring.center().x, start.x, 0.05f) << "the ring sits where the touch began";
        EXPECT_NEAR(ring.center().y, start.y, 0.05f);
        EXPECT_NEAR(knob.center().y, start.y + c.travelPx, 0.05f) << "the knob on the ring's edge";
        EXPECT_LT(knob.size().x, ring.size().x);
    }
}

TEST(Joystick, PublishesItselfAtCreation) {
    platform::Runtime r(quiet());
    JoystickRig rig(r);
    // No frame has run yet: the static pointer must be set as soon as the component exists.
    EXPECT_EQ(player::UI_Control::ui_Control.get(), rig.control);
}

}  // namespace
}  // namespace player_test
