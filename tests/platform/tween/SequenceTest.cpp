/*
 * Checks how a sequence places tweens and callbacks on one timeline and plays them as time
 * advances. Ride builds a timeline that several tests share and logs its marks, so a test can step
 * the clock with tweens.update and compare both the log and the item's pose. The remaining tests
 * build small sequences for stopping, a destroyed target and a late change. No frames are run: the
 * time passed to update is the only clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/tween/TweenTestSupport.h"

namespace {

using namespace platform;

// The juicer's timeline: the ride starts at 0.5 s, a shrink joined to a sink follows it, then
// the flight, with marks along the way.
struct Ride {
    // The callbacks capture this, so a Ride must stay where it was built for as long as its
    // sequence can run.
    explicit Ride(Runtime& r) : item(r.scene.createObject("item").transform()) {
        seq = r.tweens.sequence();
        // The callback at 0.5 sets the end of the timeline, and append starts there: ride 0.5 to
        // 2.5. join starts with the shrink at 2.5, and the sink outlasts it (3.0 against 2.9), so
        // the flight runs from 3.0 to 3.5.
        seq.insertCallback(0.5f, [this] { log.push_back("ride"); })
            .append(r.tweens.moveLocal(item, {2, 0, 0}, 2.f).ease(Ease::Linear))
            .append(r.tweens.scale(item, 0.f, 0.4f).ease(Ease::Linear))
            .join(r.tweens.moveLocal(item, {2, -2, 0}, 0.5f).ease(Ease::Linear))
            .appendCallback([this] { log.push_back("flight"); })
            .append(r.tweens.moveLocal(item, {0, 0, 0}, 0.5f).ease(Ease::Linear).onComplete([this] {
                log.push_back("landed");
            }))
            .onComplete([this] { log.push_back("done"); });
    }
    Transform& item;
    SequenceHandle seq;
    std::vector<std::string> log;
};

TEST(Sequence, RunsItsTimelineInOrder) {
    Runtime r(tween_test::quiet());
    Ride ride(r);
    EXPECT_FLOAT_EQ(ride.seq.duration(), 3.5f);

    r.tweens.update(0.5);
    EXPECT_EQ(ride.log, (std::vector<std::string>{"ride"}));
    EXPECT_FLOAT_EQ(ride.item.localPosition().x, 0.f);
    // At 1.5 s the ride is 1 s into its 2 s, so x is halfway to 2.
    r.tweens.update(1.0);
    EXPECT_FLOAT_EQ(ride.item.localPosition().x, 1.f);
    r.tweens.update(1.0);
    EXPECT_FLOAT_EQ(ride.item.localPosition().x, 2.f);
    EXPECT_FLOAT_EQ(ride.item.localScale().x, 1.f);
    // At 2.7 s the shrink is 0.2 of 0.4 s in, scale 0.5, and the sink 0.2 of 0.5 s in, y = -2 *
    // 0.4 = -0.8.
    r.tweens.update(0.2);
    // The joined sink read its start where the ride ended.
    EXPECT_NEAR(ride.item.localScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(ride.item.localPosition().y, -0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(ride.item.localPosition().x, 2.f);
    r.tweens.update(0.3);
    EXPECT_EQ(ride.log, (std::vector<std::string>{"ride", "flight"}));
    EXPECT_EQ(ride.item.localScale(), glm::vec3(0));
    EXPECT_TRUE(ride.seq.active());
    // At 3.25 s the flight is halfway from (2,-2,0) to the origin.
    r.tweens.update(0.25);
    EXPECT_NEAR(glm::distance(ride.item.localPosition(), glm::vec3(1, -1, 0)), 0.f, 1e-5f);
    r.tweens.update(0.25);
    // The last tween's own onComplete comes before that of the sequence.
    EXPECT_EQ(ride.log, (std::vector<std::string>{"ride", "flight", "landed", "done"}));
    EXPECT_EQ(ride.item.localPosition(), glm::vec3(0));
    EXPECT_FALSE(ride.seq.active());
    r.tweens.update(1.0);
    EXPECT_EQ(ride.log.size(), 4u);
    EXPECT_EQ(r.tweens.runningSequences(), 0u);
}

TEST(Sequence, OneLongUpdateRunsEverythingInTimeOrder) {
    Runtime r(tween_test::quiet());
    Ride ride(r);
    // One step passes the whole 3.5 s. Each part must still be finished before the next begins, or
    // the log order and the end pose would differ from the stepped run.
    r.tweens.update(10.0);
    EXPECT_EQ(ride.log, (std::vector<std::string>{"ride", "flight", "landed", "done"}));
    EXPECT_EQ(ride.item.localPosition(), glm::vec3(0));
    EXPECT_EQ(ride.item.localScale(), glm::vec3(0));
}

TEST(Sequence, StoppedSequenceFreezesAndCompletesNothing) {
    Runtime r(tween_test::quiet());
    Ride ride(r);
    r.tweens.update(1.0);
    ride.seq.stop();
    r.tweens.update(5.0);
    EXPECT_EQ(ride.log, (std::vector<std::string>{"ride"}));
    // Stopped 0.5 s into the 2 s ride, x is a quarter of the way to 2. stop leaves it there,
    // neither finishing the move nor taking it back.
    EXPECT_FLOAT_EQ(ride.item.localPosition().x, 0.5f);
    EXPECT_FALSE(ride.seq.active());
}

TEST(Sequence, CarriesOnWhenATweenTargetIsDestroyed) {
    Runtime r(tween_test::quiet());
    GameObject& piece = r.scene.createObject("piece");
    int pieceDone = 0;
    bool done = false;
    float timer = 0;
    r.tweens.sequence()
        .append(
            r.tweens.moveLocal(piece.transform(), {1, 0, 0}, 1.f).onComplete([&] { ++pieceDone; }))
        .join(r.tweens.value(0.f, 1.f, 1.f, [&](float v) { timer = v; }).ease(Ease::Linear))
        .onComplete([&] { done = true; });
    r.tweens.update(0.5);
    // The target dies halfway. Its tween must not report completion, but the joined value tween
    // still runs to 1 s and the sequence completes.
    r.scene.destroyImmediate(piece);
    r.tweens.update(0.5);
    EXPECT_EQ(pieceDone, 0);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(timer, 1.f);
}

TEST(Sequence, StopFromItsOwnCallbackHaltsTheRest) {
    Runtime r(tween_test::quiet());
    std::vector<int> marks;
    SequenceHandle seq = r.tweens.sequence();
    seq.insertCallback(0.1f, [&] { marks.push_back(1); })
        .insertCallback(0.2f,
                        [&] {
                            marks.push_back(2);
                            // One update spans all three marks, so the stop has to take effect
                            // between two callbacks of the same update. The second update shows
                            // that the third mark is not merely postponed.
                            seq.stop();
                        })
        .insertCallback(0.3f, [&] { marks.push_back(3); });
    r.tweens.update(1.0);
    r.tweens.update(1.0);
    EXPECT_EQ(marks, (std::vector<int>{1, 2}));
}

TEST(Sequence, CannotChangeOnceRunning) {
    Runtime r(tween_test::quiet());
    SequenceHandle seq = r.tweens.sequence().appendInterval(1.f);
    // Any time played locks the sequence, so this has to come before the append below.
    r.tweens.update(0.1);
    float v = 0;
    TweenHandle late = r.tweens.value(0.f, 1.f, 0.5f, [&](float x) { v = x; });
    // The refusal is logged, the length stays at 1 s, and the tween remains outside the sequence:
    // the 0.5 s update below is exactly its duration and brings v to 1.
    seq.append(late);
    EXPECT_FLOAT_EQ(seq.duration(), 1.f);
    EXPECT_TRUE(r.log.contains("cannot change once it runs"));
    r.tweens.update(0.5);  // runs on its own instead
    EXPECT_FLOAT_EQ(v, 1.f);
}

}  // namespace
