/*
 * Builds navigation maps of small walled floors and checks where a body may stand and which walk,
 * if any, leads to a goal. A case lays boxes under one level object, has the map built from that
 * object, then asks for a path and probes its legs point by point. Boxes must be in place before
 * the map is built. A path without a value means there is no way, while an empty one means there
 * is no need to walk.
 */
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "autoplay/NavGrid.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "support/QuietRuntime.h"

namespace autoplay_test {
namespace {

using autoplay::NavGrid;

// A floor 12 x 12 inside four walls, and whatever else a case puts on it.
struct Floor {
    platform::Runtime rt{testsupport::quiet()};
    platform::GameObject* level = nullptr;

    Floor() {
        app::registerAllComponents();
        level = &rt.scene.createObject("Level");
        // The walls are centred at 6.25 and 0.5 thick, so their inner faces lie at 6 and leave
        // exactly 12 by 12 inside.
        box("WallLeft", {-6.25f, 0.6f, 0.f}, {0.5f, 1.2f, 12.f});
        box("WallRight", {6.25f, 0.6f, 0.f}, {0.5f, 1.2f, 12.f});
        box("WallBack", {0.f, 0.6f, -6.25f}, {12.f, 1.2f, 0.5f});
        box("WallFront", {0.f, 0.6f, 6.25f}, {12.f, 1.2f, 0.5f});
    }
    platform::BoxCollider& box(const std::string& name, glm::vec3 at, glm::vec3 size,
                               bool trigger = false) {
        platform::GameObject& o = rt.scene.createObject(name, level);
        o.transform().setPosition(at);
        auto& c = o.addComponent<platform::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    NavGrid grid() {
        rt.frame(0.02);
        NavGrid g;
        g.build(*level, {});
        return g;
    }
};

platform::WorldShape spot(glm::vec3 at) {
    // The centre sits 0.5 above `at`, so callers pass a point on the floor. The quaternion takes w
    // first, which makes this the identity rotation.
    return platform::WorldShape::box(at + glm::vec3(0.f, 0.5f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f),
                                     glm::vec3(0.5f));
}

// Every straight leg of the walk keeps the body out of the walls.
void expectClear(const NavGrid& g, glm::vec2 from, const std::vector<glm::vec2>& way) {
    glm::vec2 here = from;
    for (glm::vec2 next : way) {
        // Steps are a share of the leg, not a fixed length: a leg of 12 is probed every 0.24.
        for (float t = 0.f; t <= 1.f; t += 0.02f)
            EXPECT_TRUE(g.walkable(glm::mix(here, next, t)))
                << "(" << here.x << "," << here.y << ") to (" << next.x << "," << next.y << ")";
        here = next;
    }
}

TEST(NavGrid, GoesAroundAWallToWhereTheHandReachesTheGoal) {
    Floor f;
    // Spans x from -6 to 4.5 and z from -0.5 to 0.5, which leaves a gap 1.5 wide.
    f.box("Counter", {-0.75f, 0.6f, 0.f}, {10.5f, 1.2f, 1.f});  // open only at the right-hand end
    const NavGrid g = f.grid();
    EXPECT_FALSE(g.walkable({-5.5f, 0.f}));
    EXPECT_TRUE(g.walkable({0.f, -3.f}));
    const glm::vec2 from{-3.f, -3.f};
    const auto way = g.path(from, spot({-3.f, 0.f, 3.f}), {});
    ASSERT_TRUE(way);
    ASSERT_FALSE(way->empty());
    expectClear(g, from, *way);
    // Legs are straight, so crossing beyond the counter's end at 4.5 takes at least one corner out
    // there.
    EXPECT_TRUE(std::any_of(way->begin(), way->end(), [](glm::vec2 p) { return p.x > 4.4f; }));
    // The walk may stop short of the goal, but not before the counter: its near face is 3.5 from
    // the goal.
    EXPECT_LT(glm::distance(way->back(), glm::vec2(-3.f, 3.f)), 1.7f);
}

// A solid at a huge but finite place (a broken level file): the map stays finite and its cell
// numbers in range (the sanitizer build fails on an overflowing conversion); points past its
// edge are simply not walkable.
TEST(NavGrid, ASolidFarOffKeepsTheMapFinite) {
    Floor f;
    f.box("FarOff", {1e30f, 0.6f, -1e30f}, {1.f, 1.2f, 1.f});
    const NavGrid g = f.grid();
    EXPECT_FALSE(g.walkable({3e38f, 0.f}));
    EXPECT_FALSE(g.walkable({-3e38f, -3e38f}));
    EXPECT_FALSE(g.path({0.f, 0.f}, spot({1e30f, 0.f, 0.f}), {}).has_value());
}

TEST(NavGrid, NoWayToAnEnclosedGoalAndNoStepsWhenItIsInReach) {
    Floor f;
    // The four boxes overlap at the corners and close a ring, 2.5 by 2.5 inside, with the goal at
    // its centre.
    f.box("Pen1", {3.f, 0.6f, 1.5f}, {3.f, 1.2f, 0.5f});
    f.box("Pen2", {3.f, 0.6f, 4.5f}, {3.f, 1.2f, 0.5f});
    f.box("Pen3", {1.5f, 0.6f, 3.f}, {0.5f, 1.2f, 3.5f});
    f.box("Pen4", {4.5f, 0.6f, 3.f}, {0.5f, 1.2f, 3.5f});
    const NavGrid g = f.grid();
    EXPECT_FALSE(g.path({-3.f, -3.f}, spot({3.f, 0.f, 3.f}), {}));
    const auto here = g.path({-3.f, -3.f}, spot({-3.f, 0.f, -2.5f}), {});
    ASSERT_TRUE(here);
    EXPECT_TRUE(here->empty());
}

TEST(NavGrid, KeepsOffVolumesToAvoidWhenThereIsAnotherWay) {
    Floor f;
    // Lies on the straight line from start to goal. It is passed only as a volume to avoid and is
    // no box of the level, so the map itself does not block it.
    const platform::WorldShape zone = spot({0.f, 0.f, 0.f});
    const NavGrid g = f.grid();
    const glm::vec2 from{0.f, -4.f};
    const auto way = g.path(from, spot({0.f, 0.f, 4.f}), {zone});
    ASSERT_TRUE(way);
    glm::vec2 here = from;
    for (glm::vec2 next : *way) {
        for (float t = 0.f; t <= 1.f; t += 0.02f) {
            const glm::vec2 p = glm::mix(here, next, t);
            EXPECT_FALSE(platform::overlaps(autoplay::reachAt(p), zone)) << p.x << "," << p.y;
        }
        here = next;
    }
}

}  // namespace
}  // namespace autoplay_test
