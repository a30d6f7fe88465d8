/*
 * Moves an object along paths of world points and checks the positions it takes. The helper ride
 * samples a one-second linear run in equal time steps, so the distances between samples show the
 * speed along the path. The last test goes through whole frames instead, under a parent that is
 * moved and scaled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Runtime.h"
#include "platform/tween/TweenTestSupport.h"

namespace {

using namespace platform;

// Legs of very different lengths with sharp turns: spreading time evenly over the segments
// instead of over the length would move eight times faster on the long leg.
const std::vector<glm::vec3> kBentPath{{0, 0, 0}, {0.5f, 0, 0}, {3, 0, 2}, {3, 0, 6}};

// Returns the position after each update, so the start is not included and there are as many
// entries as steps. Callers that use back() need at least one step.
std::vector<glm::vec3> ride(const std::vector<glm::vec3>& points, int steps, int resolution) {
    Runtime r(tween_test::quiet());
    Transform& t = r.scene.createObject("coin").transform();
    r.tweens.path(t, points, 1.f, resolution).ease(Ease::Linear);
    std::vector<glm::vec3> positions;
    for (int i = 0; i < steps; ++i) {
        r.tweens.update(1.0 / steps);
        positions.push_back(t.position());
    }
    return positions;
}

TEST(TweenPath, EqualTimeCoversEqualDistance) {
    const int steps = 40;
    const std::vector<glm::vec3> at = ride(kBentPath, steps, 10);
    std::vector<float> legs;
    // ride leaves out the start, so the first leg is measured from the first path point.
    glm::vec3 previous = kBentPath.front();
    for (const glm::vec3& p : at) {
        legs.push_back(glm::distance(previous, p));
        previous = p;
    }
    const auto [shortest, longest] = std::minmax_element(legs.begin(), legs.end());
    // A standstill would give a leg of 0 and make the ratio below meaningless.
    EXPECT_GT(*shortest, 0.f);
    EXPECT_LT(*longest / *shortest, 1.1f) << "shortest " << *shortest << " longest " << *longest;
}

TEST(TweenPath, PassesThroughEveryPointAndEndsOnTheLast) {
    // The straight legs add up to about 7.7 units, so 2000 samples lie about 0.004 apart and one
    // of them should fall within 0.01 of each point.
    const std::vector<glm::vec3> at = ride(kBentPath, 2000, 10);
    for (const glm::vec3& point : kBentPath) {
        float nearest = 1e9f;
        for (const glm::vec3& p : at) nearest = std::min(nearest, glm::distance(p, point));
        EXPECT_LT(nearest, 0.01f) << point.x << "," << point.y << "," << point.z;
    }
    EXPECT_EQ(at.back(), kBentPath.back());
}

TEST(TweenPath, AnyResolutionEndsOnTheLastPoint) {
    for (int resolution : {1, 3, 10, 1000}) {
        SCOPED_TRACE(resolution);
        // Seven steps of 1.0 / 7 need not add up to exactly 1 in floating point, yet the ride must
        // end on the exact last point.
        const std::vector<glm::vec3> at = ride(kBentPath, 7, resolution);
        EXPECT_EQ(at.back(), kBentPath.back());
    }
}

TEST(TweenPath, FollowsTheWorldUnderAMovedParent) {
    // The coin flight: start, above the zone, into the zone.
    Runtime r(tween_test::quiet());
    GameObject& parent = r.scene.createObject("holder");
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setLocalScale(glm::vec3(3));
    Transform& coin = r.scene.createObject("coin", &parent).transform();
    int completions = 0;
    r.tweens.path(coin, {{5, 1, 0}, {8, 1.3f, 0}, {8, -0.2f, 0}}, 1.f, 10)
        .ease(Ease::OutExpo)
        .onComplete([&] { ++completions; });
    // Half time gives a progress of 0.96875. The straight legs are about 3 and 1.5 long, so the
    // coin is well past the middle point and near x = 8.
    r.frames(30, 1.0 / 60);
    EXPECT_GT(coin.position().x, 7.5f);  // out-expo is nearly there at half time
    r.frames(30, 1.0 / 60);
    EXPECT_NEAR(glm::distance(coin.position(), glm::vec3(8, -0.2f, 0)), 0.f, 1e-5f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
