/*
 * Checks three small services of the runtime: haptic ticks with their on/off switch, screenshot
 * requests waiting to be collected, and the count of analytics initialisations. The tests read
 * counters and queues, so they need no device. Only the restart test sets a data folder itself, so
 * that two runtimes can share it one after the other.
 */
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

#include "platform/PlatformTestSupport.h"
#include "platform/Runtime.h"

namespace platform {
namespace {

using platform_test::quiet;
using platform_test::TempFolder;

TEST(Haptics, OnByDefaultAndSilentWhenSwitchedOff) {
    Runtime r{quiet()};
    EXPECT_TRUE(r.haptics.enabled());
    r.haptics.lightTick();
    r.haptics.lightTick();
    EXPECT_EQ(r.haptics.ticksPlayed(), 2);

    r.haptics.setEnabled(false);
    r.haptics.lightTick();
    EXPECT_EQ(r.haptics.ticksPlayed(), 2);

    r.haptics.setEnabled(true);
    r.haptics.lightTick();
    EXPECT_EQ(r.haptics.ticksPlayed(), 3);
    // Two ticks before the switch-off, one while off and one after: four asked for, three played.
    EXPECT_EQ(r.haptics.ticksAsked(), 4) << "the silent tick was still asked for";
}

TEST(Haptics, TheSwitchIsAServiceSettingNotAGameKey) {
    Runtime r{quiet()};
    r.prefs().setInt("Level", 3);
    // If the switch were stored among the game's keys, deleteAll would bring back the default,
    // which is on, and the tick at the end would play.
    r.haptics.setEnabled(false);
    EXPECT_FALSE(r.prefs().hasKey("haptics")) << "kept apart from the game's keys";

    r.prefs().deleteAll();  // the game's "delete everything" on a level change
    EXPECT_FALSE(r.prefs().hasKey("Level"));
    EXPECT_FALSE(r.haptics.enabled());
    r.haptics.lightTick();
    EXPECT_EQ(r.haptics.ticksPlayed(), 0);
}

TEST(Haptics, TheSwitchSurvivesARestart) {
    // Declared before both runtimes, so it outlives them.
    TempFolder dir;
    RuntimeOptions o = quiet();
    o.dataDir = dir.path();
    {
        Runtime r{o};
        r.haptics.setEnabled(false);
        r.frame(1.0 / 60);  // the frame's commit writes it
    }
    // The first runtime is gone by the end of its block, so the setting can only come from the
    // data folder.
    Runtime again{o};
    EXPECT_FALSE(again.haptics.enabled());
    again.haptics.lightTick();
    EXPECT_EQ(again.haptics.ticksPlayed(), 0);
}

TEST(Screenshots, RequestsWaitForTheFrontEndInOrder) {
    Runtime r{quiet()};
    EXPECT_FALSE(r.screenshots.hasPending());
    r.screenshots.request("shots/540x960/a.png");
    r.screenshots.request("shots/540x960/b.png");
    r.frame(1.0 / 60);
    EXPECT_TRUE(r.screenshots.hasPending())
        << "a frame does not drop them: the front end takes them";
    // take hands over the requests in the order they were made and empties the queue in the same
    // step.
    const auto taken = r.screenshots.take();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], "shots/540x960/a.png");
    EXPECT_EQ(taken[1], "shots/540x960/b.png");
    EXPECT_FALSE(r.screenshots.hasPending());
    EXPECT_TRUE(r.screenshots.take().empty()) << "each request is handed out once";
}

TEST(Analytics, StartsUninitialisedAndCountsInitialisation) {
    Runtime r{quiet()};
    // The frames come first so that an initialisation hidden in the frame loop would show in the
    // count.
    r.frames(3, 1.0 / 60);
    EXPECT_EQ(r.analytics.initialiseCalls(), 0) << "the runtime leaves it to the game's start-up";
    r.analytics.initialise();
    EXPECT_EQ(r.analytics.initialiseCalls(), 1);
}

}  // namespace
}  // namespace platform
