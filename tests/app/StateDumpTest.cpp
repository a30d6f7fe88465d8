/*
 * Builds a small scene in a quiet runtime and checks the JSON that dumpState makes of it: the time
 * scale, the local scales and the haptic ticks. The dump is taken whole and then by path prefix
 * from the same untouched runtime, so the two can be compared directly.
 */
#include "app/StateDump.h"

#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "support/QuietRuntime.h"

namespace app {
namespace {

using nlohmann::json;

TEST(StateDump, ShowsScalesTheTimeScaleAndEveryHapticTickAskedFor) {
    platform::Runtime rt(testsupport::quiet());
    platform::GameObject& zone = rt.scene.createObject("Zone");
    zone.transform().setLocalScale({2.f, 1.f, 0.5f});
    rt.scene.createObject("Pop", &zone).transform().setLocalScale({0.f, 0.f, 0.f});
    rt.scene.createObject("Other");
    rt.time.timeScale = 0.5;
    rt.haptics.lightTick();
    rt.haptics.setEnabled(false);
    rt.haptics.lightTick();  // switched off: not played, still asked for

    const json all = dumpState(rt);
    EXPECT_EQ(all["timeScale"], 0.5);
    EXPECT_EQ(all["hapticTicks"], 2);
    ASSERT_EQ(all["objects"].size(), 3u);
    EXPECT_EQ(all["objects"][0]["localScale"], json::array({2.0, 1.0, 0.5}));
    EXPECT_EQ(all["objects"][1]["localScale"], json::array({0.0, 0.0, 0.0}));

    // The prefix keeps "Zone" and its child "Zone/Pop", the parent listed first, and drops
    // "Other": three objects become two.
    const json zoneOnly = dumpState(rt, "Zone");
    ASSERT_EQ(zoneOnly["objects"].size(), 2u);
    EXPECT_EQ(zoneOnly["objects"][1]["path"], "Zone/Pop");
    EXPECT_EQ(zoneOnly["prefs"], all["prefs"]) << "a prefix narrows only the objects";
    EXPECT_TRUE(dumpState(rt, "Nothing")["objects"].empty());
}

}  // namespace
}  // namespace app
