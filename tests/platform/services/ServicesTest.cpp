/*
 * Checks three unrelated services: the input state that a frame latches from queued events, the
 * ranges and repeatability of Random, and the text form of a new GUID. The input test plays one
 * continuous session on a single Runtime, while the other two call their service directly.
 */
#include <set>

#include "platform/PlatformTestSupport.h"
#include "platform/services/Guid.h"

namespace platform::platform_test {
namespace {

InputEvent down(float x, float y) {
    return {InputEvent::Kind::Down, {x, y}, ""};
}
InputEvent move(float x, float y) {
    return {InputEvent::Kind::Move, {x, y}, ""};
}
InputEvent up(float x, float y) {
    return {InputEvent::Kind::Up, {x, y}, ""};
}
// A key event carries a zero position, which must not move the pointer: the row with C and N still
// expects {5, 6}.
InputEvent key(const char* k) {
    return {InputEvent::Kind::Key, {}, k};
}

TEST(InputLatch, EachFrameSeesTheEventsQueuedBeforeIt) {
    struct Expect {
        // held is the state after the last event, while wentDown and released note that something
        // happened during the frame. A quick tap therefore sets both of them and leaves held
        // false.
        bool held, wentDown, released;
        glm::vec2 pos;
        bool keyC;
    };
    struct Frame {
        std::vector<InputEvent> queued;
        Expect e;
    };
    // The rows are consecutive frames, so order matters: the pointer position carries over and a
    // press lasts until its release. In the last row down, up, down gives both edges, and held is
    // true because the last event is a press.
    const Frame frames[] = {
        {{}, {false, false, false, {0, 0}, false}},
        {{down(10, 20), up(10, 20), key("C")}, {false, true, true, {10, 20}, true}},
        {{}, {false, false, false, {10, 20}, false}},
        {{down(1, 2)}, {true, true, false, {1, 2}, false}},
        {{move(3, 4), move(5, 6)}, {true, false, false, {5, 6}, false}},
        {{key("C"), key("N")}, {true, false, false, {5, 6}, true}},
        {{up(5, 6)}, {false, false, true, {5, 6}, false}},
        {{up(5, 6)}, {false, false, false, {5, 6}, false}},  // no release without a press
        {{down(7, 8), up(7, 8), down(9, 9)}, {true, true, true, {9, 9}, false}},
    };
    Runtime r(quiet());
    int i = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame " << i++);
        // Events have to be queued before the frame that should see them; the next frame clears
        // the edges again.
        for (const InputEvent& e : f.queued) r.input.queue(e);
        r.frame(1.0 / 60);
        EXPECT_EQ(r.input.pointerHeld(), f.e.held);
        EXPECT_EQ(r.input.pointerWentDown(), f.e.wentDown);
        EXPECT_EQ(r.input.pointerReleased(), f.e.released);
        EXPECT_EQ(r.input.pointerPosition(), f.e.pos);
        EXPECT_EQ(r.input.keyWentDown("C"), f.e.keyC);
    }
}

TEST(RandomRange, StaysInRangeAndRepeatsForASeed) {
    Random rnd(7);
    EXPECT_EQ(rnd.range(5, 5), 5);
    // The upper end of an integer range is excluded, so (5, 5) and (5, 4) are both empty. They
    // return the lower bound instead of failing.
    EXPECT_EQ(rnd.range(5, 4), 5);
    EXPECT_EQ(rnd.range(-3, -3), -3);
    EXPECT_EQ(rnd.range(2.5f, 2.5f), 2.5f);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = rnd.range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        EXPECT_EQ(rnd.range(0, 1), 0);
        const float f = rnd.range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        // Unlike the integer version, the float range may return its upper end.
        ASSERT_LE(f, 1.f);
    }
    // With 2000 draws over four values a gap would mean a wrong range, not bad luck, and the fixed
    // seed makes the result the same on each run.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));

    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int va = a.range(0, 1000000);
        EXPECT_EQ(va, b.range(0, 1000000));
        // Two seeds may agree on a single draw, so one difference anywhere in the run is enough.
        // Once it is found, c is not drawn any more.
        differs = differs || va != c.range(0, 1000000);
    }
    EXPECT_TRUE(differs) << "another seed should give another sequence";
    // Both generators are 100 draws in by now, so seeding has to replace the old state.
    a.seed(5);
    b.seed(5);
    EXPECT_EQ(a.range(0.f, 1.f), b.range(0.f, 1.f));
}

TEST(GuidFormat, ThirtySixLowerCaseCharactersWithHyphens) {
    const std::string g = newGuid();
    ASSERT_EQ(g.size(), 36u);
    for (std::size_t i = 0; i < g.size(); ++i) {
        SCOPED_TRACE(i);
        // The groups are 8-4-4-4-12 characters long, which puts the hyphens at 8, 13, 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(g[i], '-');
        } else {
            EXPECT_TRUE((g[i] >= '0' && g[i] <= '9') || (g[i] >= 'a' && g[i] <= 'f')) << g;
        }
    }
    EXPECT_NE(newGuid(), newGuid());
}

}  // namespace
}  // namespace platform::platform_test
