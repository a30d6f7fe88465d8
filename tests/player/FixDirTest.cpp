/*
 * Checks the guide arrow: it turns level towards a target, shows its child while it has one, and
 * switches itself off on levels other than the first. Each test builds the same small rig in a
 * fresh runtime, sets tarTrans and runs ticks before looking at the result.
 */
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "player/FixDir.h"
#include "player/PlayerTestSupport.h"

namespace player_test {
namespace {

// The arrow pivot with its visible child 0, and a target high above the ground.
struct ArrowRig {
    platform::GameObject* arrow = nullptr;
    platform::GameObject* pointer = nullptr;
    platform::GameObject* target = nullptr;
    player::FixDir* fixDir = nullptr;

    // The level is stored before the component is added, so it is in place whenever the component
    // reads it.
    ArrowRig(platform::Runtime& r, int level) {
        app::registerAllComponents();
        r.prefs().setInt("Level", level);
        target = &r.scene.createObject("Target");
        target->transform().setPosition({6.f, 9.f, 0.f});
        arrow = &r.scene.createObject("Arrow");
        arrow->transform().setPosition({0.f, 0.1f, 0.f});
        pointer = &r.scene.createObject("Pointer", arrow);
        // Starts hidden, so a visible pointer later proves that the component switched it on.
        pointer->setActive(false);
        fixDir = &arrow->addComponent<player::FixDir>();
    }
};

TEST(FixDir, TurnsOnTheHorizontalPlaneTowardsItsTarget) {
    platform::Runtime r(quiet());
    ArrowRig rig(r, 1);
    // The static handle is set as soon as the component is added, before any frame has run.
    EXPECT_EQ(player::FixDir::fixDir.get(), rig.fixDir);
    rig.fixDir->tarTrans = &rig.target->transform();
    // Several ticks, so the test also holds if the arrow turns gradually.
    r.frames(20, kTick);
    EXPECT_TRUE(rig.pointer->activeSelf());
    const glm::vec3 f = rig.arrow->transform().forward();
    EXPECT_NEAR(f.x, 1.f, 1e-3f);
    // Aimed straight at the target, y would be about 8.9 / 10.7 = 0.83.
    EXPECT_NEAR(f.y, 0.f, 1e-4f);  // the target is high above: no tilt

    // Now below the arrow and along -z, which asks for a quarter turn from +x, again without tilt.
    rig.target->transform().setPosition({0.f, -3.f, -4.f});
    r.frames(20, kTick);
    EXPECT_NEAR(rig.arrow->transform().forward().z, -1.f, 1e-3f);
    EXPECT_NEAR(rig.arrow->transform().forward().y, 0.f, 1e-4f);
}

TEST(FixDir, HidesWithoutATargetAndShowsAgainWithOne) {
    platform::Runtime r(quiet());
    ArrowRig rig(r, 1);
    rig.fixDir->tarTrans = &rig.target->transform();
    r.frame(kTick);
    ASSERT_TRUE(rig.pointer->activeSelf());
    rig.fixDir->tarTrans = nullptr;
    r.frame(kTick);
    EXPECT_FALSE(rig.pointer->activeSelf());
    // Only the child is hidden. The arrow's own object stays active, so the component keeps
    // running and can notice the next target.
    EXPECT_TRUE(rig.arrow->activeSelf());
    rig.fixDir->tarTrans = &rig.target->transform();
    r.frame(kTick);
    EXPECT_TRUE(rig.pointer->activeSelf());
}

// A target is set here too, so it is the level, not a missing target, that switches the whole
// arrow off.
TEST(FixDir, RemovesItselfOffLevelOne) {
    platform::Runtime r(quiet());
    ArrowRig rig(r, 2);
    rig.fixDir->tarTrans = &rig.target->transform();
    r.frame(kTick);
    EXPECT_FALSE(rig.arrow->activeSelf());
    EXPECT_FALSE(rig.pointer->activeSelf());
}

}  // namespace
}  // namespace player_test
