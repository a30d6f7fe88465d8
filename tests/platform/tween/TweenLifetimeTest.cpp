/*
 * Checks when tweens start, run, complete and drop out, driving them either directly through
 * tweens.update or through whole runtime frames. Counters captured by the callbacks record how
 * often updates and completions ran, and handles are asked afterwards whether their tween is still
 * active. The cases include stopping, callbacks replaced during their own call, destroyed targets,
 * delays, halted time, run order and pool growth. Callbacks hold locals by reference, so those
 * have to outlive the last update.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"
#include "platform/tween/TweenTestSupport.h"

namespace {

using namespace platform;

class Counter : public Component {
  public:
    int hits = 0;
};

TEST(TweenLifetime, StoppedTweenFreezesAndNeverCompletes) {
    Runtime r(tween_test::quiet());
    Transform& t = r.scene.createObject("box").transform();
    int updates = 0;
    int completions = 0;
    TweenHandle h = r.tweens.moveLocal(t, {1, 0, 0}, 1.f)
                        .ease(Ease::Linear)
                        .onUpdate([&] { ++updates; })
                        .onComplete([&] { ++completions; });
    // Only this update reaches the tween: a quarter of the way with a linear ease puts x at 0.25
    // and counts one update.
    r.tweens.update(0.25);
    h.stop();
    EXPECT_FALSE(h.active());
    r.tweens.update(0.25);
    // Together with the earlier steps this passes the 1 s duration, so a stop that failed would
    // show up as a completion.
    r.tweens.update(1.0);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(r.tweens.runningTweens(), 0u);
}

TEST(TweenLifetime, StopFromInsideItsOwnCallbacksIsSafe) {
    Runtime r(tween_test::quiet());
    float value = 0;
    int updates = 0;
    int completions = 0;
    TweenHandle self;
    // The callback captures self by reference because the handle is assigned only after the tween
    // is built; by the first update it is set.
    self = r.tweens.value(0.f, 1.f, 1.f, [&](float v) { value = v; })
               .ease(Ease::Linear)
               .onUpdate([&] {
                   if (++updates == 2) self.stop();
               })
               .onComplete([&] { ++completions; });
    // Six quarter-second steps go past the 1 s end. The stop comes in the second, after the setter
    // has written 0.5, so that value stays.
    for (int i = 0; i < 6; ++i) r.tweens.update(0.25);
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 0);

    // Stopping from the completion callback finds the tween already finished.
    TweenHandle done;
    done = r.tweens.value(0.f, 1.f, 0.1f, {}).onComplete([&] {
        EXPECT_FALSE(done.active());
        done.stop();
        ++completions;
    });
    r.tweens.update(0.1);
    r.tweens.update(0.1);
    EXPECT_EQ(completions, 1);
}

// Counts its copies destroyed while `running` is set.
struct RunningProbe {
    // Static, because the probe is copied and moved along with the callback that holds it, and
    // whichever copy is destroyed has to report to the same place.
    static inline bool running = false;
    static inline int destroyedWhileRunning = 0;
    RunningProbe() = default;
    RunningProbe(const RunningProbe&) = default;
    RunningProbe(RunningProbe&&) noexcept = default;
    ~RunningProbe() {
        if (running) ++destroyedWhileRunning;
    }
};

TEST(TweenLifetime, AnUpdateCallbackMayReplaceItself) {
    Runtime r(tween_test::quiet());
    RunningProbe::destroyedWhileRunning = 0;
    int first = 0;
    int second = 0;
    TweenHandle self = r.tweens.value(0.f, 1.f, 1.f, {});
    // The captured probe dies with the callback, so it reveals a callback freed in the middle of
    // its own call.
    self.onUpdate([&, probe = RunningProbe()] {
        (void)probe;
        // Set around the replacement only, since the old callback may be destroyed once its call
        // is over.
        RunningProbe::running = true;
        ++first;
        TweenHandle(self).onUpdate([&] { ++second; });
        RunningProbe::running = false;
    });
    // The first update calls the original and the next two call its replacement, hence the counts
    // of 1 and 2.
    for (int i = 0; i < 3; ++i) r.tweens.update(0.25);
    EXPECT_EQ(RunningProbe::destroyedWhileRunning, 0) << "the running callback was destroyed";
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(TweenLifetime, DestroyedTargetDropsTheTweenSilently) {
    struct Case {
        const char* name;
        bool immediate;  // destroyImmediate between updates, else destroy at the frame's end
        bool fromOwnUpdate;
    };
    for (Case c : {Case{"destroyed at the end of a frame", false, false},
                   Case{"destroyed at once", true, false},
                   Case{"destroyed from its own update callback", true, true}}) {
        SCOPED_TRACE(c.name);
        Runtime r(tween_test::quiet());
        GameObject& box = r.scene.createObject("box");
        r.scene.createObject("child", &box);
        int updates = 0;
        int completions = 0;
        TweenHandle h = r.tweens.scale(box.transform(), 2.f, 1.f)
                            .onUpdate([&] {
                                ++updates;
                                // Destroys the target while its own tween is being updated, so the
                                // tween must neither go on nor complete afterwards.
                                if (c.fromOwnUpdate) r.scene.destroyImmediate(box);
                            })
                            .onComplete([&] { ++completions; });
        r.frame(0.1);
        EXPECT_EQ(updates, 1);
        // If the callback has already destroyed it, box refers to a dead object and must not be
        // used again.
        if (!c.fromOwnUpdate) {
            if (c.immediate)
                r.scene.destroyImmediate(box);
            else
                r.scene.destroy(box);
        }
        // Thirty frames of 0.1 s ask for 3 s against a duration of 1 s, enough to expose a tween
        // that is still running.
        r.frames(30, 0.1);
        // A deferred destroy is carried out in the next frame's fixed step, before tweens run.
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(h.active());
        EXPECT_EQ(r.tweens.runningTweens(), 0u);
    }
}

TEST(TweenLifetime, LinkedValueTweenEndsWithItsComponent) {
    Runtime r(tween_test::quiet());
    GameObject& o = r.scene.createObject("owner");
    Counter& counter = o.addComponent<Counter>();
    Counter* raw = &counter;
    int completions = 0;
    // The setter's raw pointer keeps nothing alive; linkTo is what ends the tween when the
    // component goes.
    TweenHandle h = r.tweens.value(0.f, 1.f, 1.f, [raw](float) { ++raw->hits; })
                        .linkTo(counter)
                        .onComplete([&] { ++completions; });
    r.frame(0.1);
    EXPECT_EQ(counter.hits, 1);
    // Destroys just the component and not its object, so the link has to follow the component
    // itself.
    r.scene.destroy(counter);
    r.frames(20, 0.1);  // the setter would touch freed memory if it ran
    EXPECT_FALSE(h.active());
    EXPECT_EQ(completions, 0);
}

TEST(TweenLifetime, ZeroDurationCompletesOnTheNextUpdateWithTheEndValue) {
    Runtime r(tween_test::quiet());
    Transform& t = r.scene.createObject("box").transform();
    int completions = 0;
    TweenHandle h = r.tweens.scale(t, 0.f, 0.f).onComplete([&] {
        EXPECT_EQ(t.localScale(), glm::vec3(0));
        ++completions;
    });
    EXPECT_EQ(t.localScale(), glm::vec3(1));  // nothing happens before the update
    // Elapsed time over a duration of 0 is no usable fraction, so this update has to go straight
    // to the end value.
    r.tweens.update(1.0 / 60);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.active());
}

TEST(TweenLifetime, CompletionSeesTheEndValueAndItsNewTweensWaitForTheNextUpdate) {
    // A pop: grow 1 -> 1.5, then from the completion shrink 1.5 -> 1.
    Runtime r(tween_test::quiet());
    std::vector<float> seen;
    float scale = 1;
    r.tweens.value(1.f, 1.5f, 0.2f, [&](float v) { scale = v; }).ease(Ease::Linear).onComplete([&] {
        seen.push_back(scale);
        r.tweens.value(1.5f, 1.f, 0.2f, [&](float v) { scale = v; }).ease(Ease::Linear);
    });
    for (int i = 0; i < 5; ++i) {
        r.tweens.update(0.1);
        seen.push_back(scale);
    }
    // The second update gives two entries of 1.5, one from the completion and one from the loop.
    // The shrinking tween first moves in the third update, to 1.25, reaches 1 in the fourth, and
    // the fifth changes nothing.
    const std::vector<float> expected{1.25f, 1.5f, 1.5f, 1.25f, 1.f, 1.f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(r.tweens.runningTweens(), 0u);
}

TEST(TweenLifetime, DelayHoldsTheStartAndReadsTheStartValueLate) {
    Runtime r(tween_test::quiet());
    Transform& t = r.scene.createObject("box").transform();
    int updates = 0;
    r.tweens.moveLocal(t, {4, 0, 0}, 1.f).ease(Ease::Linear).delay(0.5f).onUpdate([&] {
        ++updates;
    });
    r.tweens.update(0.25);
    t.setLocalPosition({2, 0, 0});  // moved by something else while the tween waits
    // The delay is used up exactly here, so this update applies progress 0 and still counts as
    // one.
    r.tweens.update(0.25);
    EXPECT_EQ(updates, 1);  // started exactly at 0.5 s
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.f);
    // Half the duration from the late start value: 2 + (4 - 2) * 0.5 = 3. A start value read at
    // creation would give 2.
    r.tweens.update(0.5);
    EXPECT_FLOAT_EQ(t.localPosition().x, 3.f);
}

TEST(TweenLifetime, TimeScaleZeroFreezesTweensInTheRuntime) {
    Runtime r(tween_test::quiet());
    Transform& t = r.scene.createObject("box").transform();
    int completions = 0;
    r.tweens.moveLocal(t, {1, 0, 0}, 0.5f).ease(Ease::Linear).onComplete([&] { ++completions; });
    r.frames(6, 1.0 / 60);
    const float before = t.localPosition().x;
    // Six frames make 0.1 s of the 0.5 s duration, a fifth of the way.
    EXPECT_NEAR(before, 0.2f, 1e-5f);
    r.time.timeScale = 0;
    // Ten seconds of frames pass while scaled time stands still; the position must then be exactly
    // equal, not just close.
    r.frames(600, 1.0 / 60);
    EXPECT_EQ(t.localPosition().x, before);
    EXPECT_EQ(completions, 0);
    r.time.timeScale = 1;
    // These frames add the remaining 0.4 s, so the tween resumes where it was held.
    r.frames(24, 1.0 / 60);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.f);
    EXPECT_EQ(completions, 1);
}

TEST(TweenLifetime, TweensOnOneTargetApplyInTheOrderMadeAfterOthersEnd) {
    Runtime r(tween_test::quiet());
    std::vector<int> order;
    std::vector<TweenHandle> h;
    for (int i = 0; i < 4; ++i)
        h.push_back(r.tweens.value(0.f, 1.f, 1.f, [&order, i](float) { order.push_back(i); }));
    r.tweens.update(0.1);
    h[0].stop();
    h[2].stop();
    r.tweens.update(0.1);  // releases the stopped ones
    order.clear();
    // This tween may take a place freed by 0 or 2, yet it has to run after 1 and 3, so run order
    // cannot simply follow storage order.
    r.tweens.value(0.f, 1.f, 1.f, [&order](float) { order.push_back(4); });
    r.tweens.update(0.1);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
}

TEST(TweenLifetime, OldHandlesNeverReachANewTween) {
    Runtime r(tween_test::quiet());
    float a = 0;
    float b = 0;
    TweenHandle old = r.tweens.value(0.f, 1.f, 1.f, [&](float v) { a = v; });
    old.stop();
    r.tweens.update(0.1);  // the slot is free again
    TweenHandle fresh = r.tweens.value(0.f, 1.f, 1.f, [&](float v) { b = v; });
    // fresh may now occupy the slot that old once named, so stop and ease through old must have no
    // effect on it.
    old.stop();
    old.ease(Ease::OutExpo);
    EXPECT_FALSE(old.active());
    EXPECT_TRUE(fresh.active());
    EXPECT_NE(old, fresh);
    // Halfway, the default out-quad gives 1 - 0.5^2 = 0.75, while out-expo would give 0.96875.
    r.tweens.update(0.5);
    EXPECT_FLOAT_EQ(b, 0.75f);  // default ease, untouched by the old handle
    EXPECT_EQ(a, 0.f);
}

TEST(TweenLifetime, HandleFromAnEndedRuntimeReadsInactiveInTheNext) {
    TweenHandle stale;
    {
        Runtime first(tween_test::quiet());
        // The handle outlives the Runtime it came from, and the tween made by the second one may
        // sit in the same slot.
        stale = first.tweens.value(0.f, 1.f, 5.f, {});
    }
    Runtime second(tween_test::quiet());
    float v = 0;
    TweenHandle h = second.tweens.value(0.f, 1.f, 1.f, [&](float x) { v = x; });
    EXPECT_FALSE(stale.active());
    stale.stop();
    second.tweens.update(0.5);
    EXPECT_TRUE(h.active());
    EXPECT_GT(v, 0.f);
}

TEST(TweenCapacity, GrowsPastTheReserveWithOneLogLine) {
    Runtime r(tween_test::quiet());
    r.tweens.reserve(3000, 200);
    EXPECT_GE(r.tweens.tweenCapacity(), 3000u);
    EXPECT_GE(r.tweens.sequenceCapacity(), 200u);
    const std::size_t capacity = r.tweens.tweenCapacity();
    // Counted from the actual capacity, which may be above the 3000 asked for, so the last ten
    // tweens are sure to need growth.
    const int count = static_cast<int>(capacity) + 10;
    int completions = 0;
    for (int i = 0; i < count; ++i)
        r.tweens.value(0.f, 1.f, 0.5f, {}).onComplete([&completions] { ++completions; });
    EXPECT_GT(r.tweens.tweenCapacity(), capacity);
    int lines = 0;
    for (const std::string& line : r.log.history())
        if (line.find("tween pool grown") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    // Finishes the tweens made before and after the growth in one step, so growing must have kept
    // the earlier ones and their callbacks intact.
    r.tweens.update(0.5);
    EXPECT_EQ(completions, count);
}

}  // namespace
