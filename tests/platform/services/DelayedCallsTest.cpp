/*
 * Checks when a call scheduled with invoke runs, and what delays or drops it. Caller both
 * schedules calls and records the scaled clock when they arrive, so a test compares times or
 * counts arrivals. Each test drives its own Runtime frame by frame with fixed deltas, which makes
 * the frame a call is due in a matter of arithmetic.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"
#include "support/QuietRuntime.h"

namespace {

using namespace platform;

using testsupport::quiet;

// Records the scaled time of every delayed call it receives.
class Caller : public Component {
  public:
    std::vector<double> pings;
    std::vector<double> echoes;
    float delay = 0.5f;
    float echoDelay = 0.f;
    bool scheduleOnFirstUpdate = false;

    // Schedules from inside the update pass, once: the flag is cleared first, and scheduledAt
    // keeps the clock value the delay is counted from.
    void update() override {
        if (!scheduleOnFirstUpdate) return;
        scheduleOnFirstUpdate = false;
        scheduledAt = rt().time.time;
        invoke(&Caller::Ping, delay);
    }
    void Ping() { pings.push_back(rt().time.time); }
    // Schedules from inside a running delayed call, so the new call is made while due calls are
    // being handled.
    void PingThenEcho() {
        pings.push_back(rt().time.time);
        invoke(&Caller::Echo, echoDelay);
    }
    void Echo() { echoes.push_back(rt().time.time); }

    double scheduledAt = -1;
};

TEST(DelayedCalls, RunOnceAfterTheDelayOfScaledTime) {
    struct Case {
        const char* name;
        double frameDelta;
        double timeScale;
        float delay;
    };
    // At half speed a frame adds 1/120 s, so 0.25 s takes 30 frames. Even there 120 frames cover 1
    // s of scaled time, longer than the longest delay, and a call that repeated would show up in
    // the count.
    for (Case c :
         {Case{"60 fps", 1.0 / 60, 1.0, 0.5f}, Case{"30 fps", 1.0 / 30, 1.0, 0.5f},
          Case{"half speed", 1.0 / 60, 0.5, 0.25f}, Case{"no delay", 1.0 / 60, 1.0, 0.f}}) {
        SCOPED_TRACE(c.name);
        Runtime r(quiet());
        r.time.timeScale = c.timeScale;
        Caller& caller = r.scene.createObject("caller").addComponent<Caller>();
        caller.delay = c.delay;
        caller.scheduleOnFirstUpdate = true;
        r.frames(120, c.frameDelta);
        ASSERT_EQ(caller.pings.size(), 1u);
        // The first frame whose scaled clock has moved `delay` past the scheduling frame.
        const double ran = caller.pings[0];
        EXPECT_GE(ran + 1e-9, caller.scheduledAt + c.delay);
        // The call may be late by less than one scaled frame. With no delay this means it runs
        // before the clock moves on, in the very frame whose update scheduled it.
        EXPECT_LT(ran, caller.scheduledAt + c.delay + c.frameDelta * c.timeScale - 1e-9);
    }
}

TEST(DelayedCalls, RunOnASwitchedOffObject) {
    Runtime r(quiet());
    GameObject& o = r.scene.createObject("zone");
    Caller& caller = o.addComponent<Caller>();
    r.frame(1.0 / 60);
    caller.invoke(&Caller::Ping, 0.2f);
    // The call is due after 12 frames, well after the switch-off: it depends on the component
    // existing, not on its object being active.
    o.setActive(false);
    r.frames(30, 1.0 / 60);
    EXPECT_EQ(caller.pings.size(), 1u);
}

TEST(DelayedCalls, DroppedWhenTheComponentIsDestroyed) {
    for (bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        Runtime r(quiet());
        GameObject& o = r.scene.createObject("zone");
        Caller& caller = o.addComponent<Caller>();
        // The witness has the same delay on another object. Its ping proves that the frames run
        // were enough and that destroying one component leaves other components' calls alone.
        Caller& witness = r.scene.createObject("other").addComponent<Caller>();
        r.frame(1.0 / 60);
        caller.invoke(&Caller::Ping, 0.2f);
        witness.invoke(&Caller::Ping, 0.2f);
        if (wholeObject)
            r.scene.destroy(o);
        else
            r.scene.destroy(caller);
        r.frames(30, 1.0 / 60);  // running the call would touch a freed component
        EXPECT_EQ(witness.pings.size(), 1u);
    }
}

TEST(DelayedCalls, FrozenWhileTheTimeScaleIsZero) {
    Runtime r(quiet());
    Caller& caller = r.scene.createObject("caller").addComponent<Caller>();
    r.frame(1.0 / 60);
    caller.invoke(&Caller::Ping, 0.25f);
    r.frames(6, 1.0 / 60);  // 0.1 s of the delay used
    r.time.timeScale = 0;
    r.frames(600, 1.0 / 60);
    EXPECT_TRUE(caller.pings.empty());
    r.time.timeScale = 1;
    // 0.25 s is 15 frames. Six were used before the freeze, so eight more make 14, still short,
    // and the next one reaches the delay. Had the 600 frozen frames counted, the call would have
    // run long before.
    r.frames(8, 1.0 / 60);
    EXPECT_TRUE(caller.pings.empty());
    r.frames(1, 1.0 / 60);
    EXPECT_EQ(caller.pings.size(), 1u);
}

TEST(DelayedCalls, ACallScheduledInsideACallWaitsForItsOwnDelay) {
    struct Case {
        const char* name;
        float echoDelay;
        int framesAfter;  // frames from the first call to the second
    };
    // framesAfter counts frames of 1/60 s after the one that ran the first call: six of them make
    // 0.1 s.
    for (Case c : {Case{"zero delay runs next frame", 0.f, 1}, Case{"0.1 s", 0.1f, 6}}) {
        SCOPED_TRACE(c.name);
        Runtime r(quiet());
        Caller& caller = r.scene.createObject("caller").addComponent<Caller>();
        caller.echoDelay = c.echoDelay;
        r.frame(0.05);
        caller.invoke(&Caller::PingThenEcho, 0.05f);
        r.frame(0.05);
        ASSERT_EQ(caller.pings.size(), 1u);
        // Even a zero delay must not run in the same frame here, or a call that reschedules itself
        // without delay would keep the frame from ending.
        EXPECT_TRUE(caller.echoes.empty());
        // For the zero-delay row this runs no frames at all, and the single frame below must bring
        // the echo.
        r.frames(c.framesAfter - 1, 1.0 / 60);
        EXPECT_TRUE(caller.echoes.empty());
        r.frame(1.0 / 60);
        EXPECT_EQ(caller.echoes.size(), 1u);
    }
}

TEST(DelayedCalls, CancelDropsOnlyThatComponentsCalls) {
    Runtime r(quiet());
    Caller& a = r.scene.createObject("a").addComponent<Caller>();
    Caller& b = r.scene.createObject("b").addComponent<Caller>();
    r.frame(1.0 / 60);
    a.invoke(&Caller::Ping, 0.1f);
    a.invoke(&Caller::Ping, 0.2f);
    // Same method and same delay as one of a's calls, so cancelling by either instead of by
    // component would lose this one too.
    b.invoke(&Caller::Ping, 0.1f);
    a.cancelInvokes();
    r.frames(30, 1.0 / 60);
    EXPECT_TRUE(a.pings.empty());
    EXPECT_EQ(b.pings.size(), 1u);
}

}  // namespace
