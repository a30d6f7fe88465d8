/*
 * Keeps several runtimes alive at once and checks which one rt() returns. While a runtime runs a
 * frame or is torn down, rt() is that runtime; otherwise it is the newest one still alive. Timers
 * and tweens made inside a component's hook therefore stay with the runtime that owns the
 * component.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "support/QuietRuntime.h"

namespace {

using namespace platform;

using testsupport::quiet;

// At start: queues a delayed call and starts a tween it stops at once through its handle.
class StartsTimers : public Component {
  public:
    int pings = 0;
    TweenHandle stopped;
    void start() override {
        invoke(&StartsTimers::Ping, 0.1f);
        stopped = rt().tweens.value(0.f, 1.f, 1.f, {});
        stopped.stop();
    }
    void Ping() { ++pings; }
};

TEST(CurrentRuntime, AComponentsTimersAndTweensStayInItsOwnRuntime) {
    Runtime a(quiet());
    Runtime b(quiet());  // made last: current whenever no frame runs
    StartsTimers& probe = a.scene.createObject("probe").addComponent<StartsTimers>();

    // b is current before this call, so the queued call lands in a only if the frame makes a
    // current while start() runs.
    a.frame(0.02);
    EXPECT_EQ(a.delayedCalls.pending(), 1u);
    EXPECT_EQ(b.delayedCalls.pending(), 0u);
    EXPECT_FALSE(probe.stopped.active()) << "the handle reached the tween it came from";
    EXPECT_EQ(a.tweens.runningTweens(), 0u);

    // Ten frames are 0.2 s, twice the delay of the call waiting in a.
    b.frames(10, 0.02);
    EXPECT_EQ(probe.pings, 0) << "b's frames do not run a's calls";
    a.frames(10, 0.02);
    EXPECT_EQ(probe.pings, 1);
    EXPECT_EQ(&rt(), &b);
}

TEST(CurrentRuntime, DestroyingRuntimesInAnyOrderLeavesTheLastOneAliveCurrent) {
    auto a = std::make_unique<Runtime>(quiet());
    auto b = std::make_unique<Runtime>(quiet());
    auto c = std::make_unique<Runtime>(quiet());
    // b is neither the newest nor the oldest, so removing it must leave c current and must not
    // bring b back later.
    b.reset();
    EXPECT_EQ(&rt(), c.get());
    c.reset();
    EXPECT_EQ(&rt(), a.get()) << "never the destroyed b";
    a.reset();
    EXPECT_FALSE(Runtime::exists());
}

// Notes which runtime its last hook ran against.
class NotesTeardown : public Component {
  public:
    // Static, so the noted address outlives the component that wrote it.
    static inline const Runtime* seen = nullptr;
    void onDestroy() override { seen = &rt(); }
};

TEST(CurrentRuntime, TeardownRunsAgainstTheRuntimeBeingDestroyed) {
    Runtime keeper(quiet());
    auto other = std::make_unique<Runtime>(quiet());
    const Runtime* destroyed = other.get();
    other->scene.createObject("o").addComponent<NotesTeardown>();
    other->frame(0.02);
    // Made after other and therefore current, so the teardown below has to switch to other and
    // then back.
    Runtime last(quiet());
    other.reset();
    EXPECT_EQ(NotesTeardown::seen, destroyed);
    EXPECT_EQ(&rt(), &last);
}

}  // namespace
