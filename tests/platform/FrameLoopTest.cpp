/*
 * Checks how a Runtime spends frame time: when fixed steps, updates, tweens and delayed calls run
 * under a time scale, a pause or overlong frames. The tests build their own quiet Runtime, add
 * probe components that record ticks and clock readings, and drive it by hand with frame or
 * frames. Expected values follow from the frame length, the scale and the 0.02 s fixed step.
 */
#include "platform/PlatformTestSupport.h"

namespace platform::platform_test {
namespace {

// Counts ticks and notes what deltaTime reads inside each kind.
class TickProbe : public Component {
  public:
    int fixedTicks = 0;
    int frameTicks = 0;
    // Starts at -1, which no tick here writes, so a kind that never ran can be told from one that
    // read 0.
    double fixedDelta = -1;
    double frameDelta = -1;
    void fixedUpdate() override {
        ++fixedTicks;
        fixedDelta = rt().time.deltaTime;
    }
    void update() override {
        ++frameTicks;
        frameDelta = rt().time.deltaTime;
    }
};

TEST(FrameLoop, TheAccumulatorRunsFixedStepsOfScaledTime) {
    struct Case {
        const char* name;
        double dt;
        int frames;
        double timeScale;
        long long steps;
        double frameDelta;  // what deltaTime reads in update
    };
    // Steps are scaled time over 0.02 s: 60 frames of 1/60 s at scale 2 make 2 s, so 100 steps. A
    // frame counts for at most 0.1 s in these rows, so three frames of 0.5 s make 0.3 s and 15
    // steps, not 75.
    const Case cases[] = {
        {"60 fps for 1 s", 1.0 / 60, 60, 1, 50, 1.0 / 60},
        {"30 fps for 1 s", 1.0 / 30, 30, 1, 50, 1.0 / 30},
        {"144 fps for 5 s", 1.0 / 144, 720, 1, 250, 1.0 / 144},
        {"one long frame is capped", 1.0, 1, 1, 5, 0.1},
        {"three long frames", 0.5, 3, 1, 15, 0.1},
        {"time scale 0", 1.0 / 60, 60, 0, 0, 0},
        {"time scale 2", 1.0 / 60, 60, 2, 100, 2.0 / 60},
        {"time scale 0.5", 1.0 / 60, 120, 0.5, 50, 0.5 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime r(quiet());
        r.time.timeScale = c.timeScale;
        TickProbe& p = r.scene.createObject("P").addComponent<TickProbe>();
        r.frames(c.frames, c.dt);
        EXPECT_EQ(r.time.fixedStepCount, c.steps);
        EXPECT_EQ(p.fixedTicks, c.steps);
        EXPECT_EQ(p.frameTicks, c.frames) << "frames tick whatever the time scale";
        EXPECT_EQ(r.time.frameCount, c.frames);
        EXPECT_NEAR(p.frameDelta, c.frameDelta, 1e-12);
        // At scale 0 no fixed step runs, and fixedDelta keeps its -1.
        if (c.steps > 0) {
            EXPECT_DOUBLE_EQ(p.fixedDelta, 0.02);
        }
        EXPECT_NEAR(r.time.time, c.frames * c.frameDelta, 1e-9);
        // The unscaled clock takes dt uncapped: the single 1 s frame adds 1 here but only 0.1 to
        // the scaled time above.
        EXPECT_NEAR(r.time.unscaledTime, c.frames * c.dt, 1e-9);
    }
}

// Schedules `fire` once from its first update and notes the scaled clock at both ends.
class Invoker : public Component {
  public:
    float delay = 0;
    double scheduledAt = -1;
    double firedAt = -1;
    int fired = 0;
    void update() override {
        // The clock reading doubles as the "already scheduled" flag, so the call is made once
        // however many updates follow.
        if (scheduledAt >= 0) return;
        scheduledAt = rt().time.time;
        invoke(&Invoker::fire, delay);
    }
    void fire() {
        ++fired;
        firedAt = rt().time.time;
    }
};

TEST(DelayedCallsLoop, ADelayedCallRunsAfterThatMuchScaledTimeAndNotBefore) {
    struct Case {
        float delay;
        double timeScale;
        int warmupFrames;
    };
    const Case cases[] = {{0, 1, 0},   {0.5f, 1, 0},  {1, 1, 0},    {1, 1, 17},
                          {1, 0.5, 3}, {0.25f, 2, 5}, {0.01f, 1, 1}};
    const double dt = 1.0 / 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " scale " << c.timeScale
                                        << " warmup " << c.warmupFrames);
        Runtime r(quiet());
        r.time.timeScale = c.timeScale;
        r.frames(c.warmupFrames, dt);
        Invoker& inv = r.scene.createObject("I").addComponent<Invoker>();
        inv.delay = c.delay;
        // The slowest case, 1 s at scale 0.5, needs 120 frames; 400 leaves room and still ends the
        // loop if the call never comes.
        for (int i = 0; i < 400 && !inv.fired; ++i) r.frame(dt);
        ASSERT_EQ(inv.fired, 1);
        const double elapsed = inv.firedAt - inv.scheduledAt;
        EXPECT_GE(elapsed, c.delay - 1e-6) << "ran early";
        // The clock moves dt * timeScale a frame, so the call must come in the first frame that
        // reaches the delay. For delay 0 that is the frame that scheduled it; for 0.01 s at scale
        // 1 it is the next one, at 0.0167 s.
        EXPECT_LT(elapsed, c.delay + dt * c.timeScale - 1e-6) << "ran a frame late";
        r.frames(10, dt);
        EXPECT_EQ(inv.fired, 1);
    }
}

TEST(FrameLoop, APauseHoldsScaledTimeUntilEveryReasonIsGoneAndSavesWhenItStarts) {
    using R = PauseReason;
    Runtime r(quiet());
    r.time.timeScale = 0.5;
    Invoker& inv = r.scene.createObject("I").addComponent<Invoker>();
    inv.delay = 0.1f;
    TickProbe& p = inv.gameObject().addComponent<TickProbe>();
    float tweened = 0.f;
    r.tweens.value(0.f, 1.f, 1.f, [&](float v) { tweened = v; });
    // One frame before the pause, so the delayed call is already waiting and the tween is under
    // way.
    r.frame(1.0 / 60);

    r.prefs().setInt("Coin", 7);  // joins the frame's commit, which a pause must not wait for
    const auto commits = r.prefs().commits();
    r.setPaused(R::Menu, true);
    EXPECT_EQ(r.prefs().commits(), commits + 1) << "saved at the pause";
    // The reasons overlap: lifting Menu while Away still holds must not resume the game.
    r.setPaused(R::Away, true);
    r.setPaused(R::Menu, false);
    EXPECT_TRUE(r.paused()) << "still away";
    const double time = r.time.time;
    const long long steps = r.time.fixedStepCount;
    const float at = tweened;
    r.frames(120, 1.0 / 60);
    EXPECT_EQ(r.time.time, time);
    EXPECT_EQ(r.time.fixedStepCount, steps);
    EXPECT_EQ(inv.fired, 0);
    EXPECT_EQ(tweened, at);
    EXPECT_EQ(p.frameTicks, 121) << "frames go on";
    EXPECT_EQ(r.time.timeScale, 0.5) << "the game's own time scale is left alone";

    r.setPaused(R::Away, false);
    EXPECT_FALSE(r.paused());
    // Twelve frames at scale 0.5 add 12 * 0.5 / 60 = 0.1 s, the whole delay, so none of it may
    // have passed during the pause.
    r.frames(12, 1.0 / 60);
    EXPECT_NEAR(r.time.time, time + 12 * 0.5 / 60, 1e-9);
    EXPECT_EQ(inv.fired, 1);
    EXPECT_GT(tweened, at);
}

TEST(DelayedCallsLoop, TimeScaleZeroHoldsDelayedCallsButNotFrames) {
    Runtime r(quiet());
    r.frame(1.0 / 60);
    r.time.timeScale = 0;
    Invoker& inv = r.scene.createObject("I").addComponent<Invoker>();
    // Even a call due at once must wait while the scaled clock stands still.
    inv.delay = 0;
    TickProbe& p = inv.gameObject().addComponent<TickProbe>();
    r.frames(30, 1.0 / 60);
    EXPECT_EQ(inv.fired, 0);
    EXPECT_EQ(p.frameTicks, 30);
    EXPECT_EQ(p.fixedTicks, 0);
    EXPECT_EQ(r.time.deltaTime, 0);
    r.time.timeScale = 1;
    r.frame(1.0 / 60);
    EXPECT_EQ(inv.fired, 1);
}

class Repeater : public Component {
  public:
    int fired = 0;
    void fire() { ++fired; }
};

TEST(DelayedCallsLoop, RunsForASwitchedOffObjectAndIsDroppedForADestroyedComponent) {
    Runtime r(quiet());
    GameObject& off = r.scene.createObject("Off");
    Repeater& a = off.addComponent<Repeater>();
    a.invoke(&Repeater::fire, 0.1f);
    // Switched off after the call is scheduled and before any frame, so the call has to run on an
    // inactive object.
    off.setActive(false);

    GameObject& gone = r.scene.createObject("Gone");
    Repeater& b = gone.addComponent<Repeater>();
    b.invoke(&Repeater::fire, 0.1f);
    // From here on b must not be read, as its object goes away in the frames below; pending()
    // stands in for it.
    r.scene.destroy(gone);

    GameObject& cancelled = r.scene.createObject("Cancelled");
    Repeater& c = cancelled.addComponent<Repeater>();
    c.invoke(&Repeater::fire, 0.1f);
    c.invoke(&Repeater::fire, 0.2f);
    c.cancelInvokes();

    // Half a second, past both the 0.1 s and the 0.2 s delays.
    r.frames(30, 1.0 / 60);
    EXPECT_EQ(a.fired, 1);
    EXPECT_EQ(c.fired, 0);
    EXPECT_EQ(r.delayedCalls.pending(), 0u);
}

}  // namespace
}  // namespace platform::platform_test
