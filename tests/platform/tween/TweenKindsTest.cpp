/*
 * Runs each kind of tween in a table against each ease in another and checks the result halfway,
 * at the end and after it. A kind supplies one function that starts a one-second tween and one
 * that turns the resulting state back into progress, so a single loop can judge positions, angles,
 * scales and plain values by the same number. Each pairing gets a new Runtime, so nothing carries
 * over. Two further tests check the final world pose of a move and of a look-at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/tween/TweenTestSupport.h"

namespace {

using namespace platform;
using tween_test::yawDegrees;

// The eased progress at t = 0.5, worked out by hand from each curve's formula.
struct EaseCase {
    const char* name;
    Ease ease;
    float atHalf;
};
const EaseCase kEases[] = {
    {"default", Ease::Default, 0.75f},        // out-quad: 1 - (1 - t)^2
    {"linear", Ease::Linear, 0.5f},           // t
    {"out-quad", Ease::OutQuad, 0.75f},       //
    {"out-back", Ease::OutBack, 1.0876975f},  // 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2
    {"out-expo", Ease::OutExpo, 0.96875f},    // 1 - 2^(-10 t)
};

// Every kind starts on an object at local (0, 0, 0) under a parent at world (10, 0, 0) with
// scale 2, so world and local moves differ. `progress` reads the object back as the fraction
// of the way from start to end that it shows (0 at the start, 1 at the end).
struct KindCase {
    const char* name;
    // value and vec are the outputs of the value kinds, whose setters keep references to them, so
    // both must outlive the last update. The transform kinds ignore them.
    std::function<TweenHandle(Runtime&, Transform&, float& value, glm::vec3& vec)> make;
    std::function<float(const Transform&, float value, const glm::vec3& vec)> progress;
    // Set for a kind that stops at its end instead of following an ease beyond 1. Out-back gives
    // about 1.088 at half time, and such a kind is then expected to show 1.
    bool clampsOvershoot = false;
};

std::vector<KindCase> kinds() {
    return {
        {"move (world)",
         [](Runtime& r, Transform& t, float&, glm::vec3&) {
             // The world distance is 14 - 10 = 4, which progress divides by. Under the parent's
             // scale the local x only goes from 0 to 2.
             return r.tweens.move(t, {14, 0, 0}, 1.f);
         },
         [](const Transform& t, float, const glm::vec3&) { return (t.position().x - 10.f) / 4.f; }},
        {"move local",
         [](Runtime& r, Transform& t, float&, glm::vec3&) {
             return r.tweens.moveLocal(t, {0, 3, 0}, 1.f);
         },
         [](const Transform& t, float, const glm::vec3&) { return t.localPosition().y / 3.f; }},
        {"rotate local",
         [](Runtime& r, Transform& t, float&, glm::vec3&) {
             return r.tweens.rotateLocal(t, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)),
                                         1.f);
         },
         [](const Transform& t, float, const glm::vec3&) {
             // Out-back at half time turns about 97.9 degrees, still inside the -180 to 180 range
             // of yawDegrees, so the quotient needs no unwrapping.
             return yawDegrees(t.localRotation()) / 90.f;
         }},
        {"rotate local by Euler angles, the short way across 0",
         [](Runtime& r, Transform& t, float&, glm::vec3&) {
             // The short way from 10 to 350 degrees is -20, ending at yaw -10. Halfway with a
             // linear ease the yaw is 0 and progress reads (10 - 0) / 20 = 0.5; the long way would
             // be at 180 there.
             t.setLocalEulerAngles({0, 10, 0});
             return r.tweens.rotateLocalEuler(t, {0, 350, 0}, 1.f);
         },
         [](const Transform& t, float, const glm::vec3&) {
             return (10.f - yawDegrees(t.localRotation())) / 20.f;
         }},
        {"look at",
         [](Runtime& r, Transform& t, float&, glm::vec3&) {
             // From (10, 0, 0) in the world, a point along +x is a quarter turn to the right.
             return r.tweens.lookAt(t, {20, 0, 0}, 1.f);
         },
         [](const Transform& t, float, const glm::vec3&) {
             return yawDegrees(t.rotation()) / 90.f;
         }},
        {"uniform scale",
         [](Runtime& r, Transform& t, float&, glm::vec3&) { return r.tweens.scale(t, 3.f, 1.f); },
         [](const Transform& t, float, const glm::vec3&) {
             // Progress is read from y alone, so the other two axes are compared with each other
             // here.
             EXPECT_FLOAT_EQ(t.localScale().x, t.localScale().z);
             return (t.localScale().y - 1.f) / 2.f;
         }},
        {"per-axis scale",
         [](Runtime& r, Transform& t, float&, glm::vec3&) {
             return r.tweens.scale(t, glm::vec3(2, 3, 4), 1.f);
         },
         [](const Transform& t, float, const glm::vec3&) {
             const glm::vec3 s = t.localScale();
             // x goes from 1 to 2 and z from 1 to 4, so their changes are divided by 1 and 3
             // before comparing: halfway with a linear ease both give 0.5.
             EXPECT_NEAR((s.x - 1.f) / 1.f, (s.z - 1.f) / 3.f, 1e-5f);
             return (s.y - 1.f) / 2.f;
         }},
        {"path",
         [](Runtime& r, Transform& t, float&, glm::vec3&) {
             // Evenly spaced points on a straight line, 3 units in all, make x a direct measure of
             // progress.
             return r.tweens.path(t, {{10, 0, 0}, {11, 0, 0}, {12, 0, 0}, {13, 0, 0}}, 1.f);
         },
         [](const Transform& t, float, const glm::vec3&) { return (t.position().x - 10.f) / 3.f; },
         true},
        {"float value",
         [](Runtime& r, Transform&, float& value, glm::vec3&) {
             return r.tweens.value(2.f, 6.f, 1.f, [&value](float v) { value = v; });
         },
         [](const Transform&, float value, const glm::vec3&) { return (value - 2.f) / 4.f; }},
        {"vector value",
         [](Runtime& r, Transform&, float&, glm::vec3& vec) {
             return r.tweens.value(glm::vec3(0), glm::vec3(1, 2, 3), 1.f,
                                   [&vec](const glm::vec3& v) { vec = v; });
         },
         [](const Transform&, float, const glm::vec3& vec) {
             EXPECT_NEAR(vec.x * 3.f, vec.z, 1e-5f);
             return vec.y / 2.f;
         }},
    };
}

TEST(TweenKinds, MidpointFollowsTheEaseAndTheEndIsExact) {
    for (const KindCase& kind : kinds()) {
        for (const EaseCase& e : kEases) {
            SCOPED_TRACE(std::string(kind.name) + " / " + e.name);
            Runtime r(tween_test::quiet());
            GameObject& parent = r.scene.createObject("parent");
            parent.transform().setPosition({10, 0, 0});
            parent.transform().setLocalScale(glm::vec3(2));
            GameObject& object = r.scene.createObject("object", &parent);
            // Starting at -1 keeps a setter that never ran from looking like progress: the float
            // kind would read (-1 - 2) / 4 = -0.75.
            float value = -1;
            glm::vec3 vec(-1);
            int completions = 0;
            TweenHandle h = kind.make(r, object.transform(), value, vec)
                                .ease(e.ease)
                                .onComplete([&completions] { ++completions; });

            r.tweens.update(0.5);
            const float expected = kind.clampsOvershoot ? std::min(e.atHalf, 1.f) : e.atHalf;
            EXPECT_NEAR(kind.progress(object.transform(), value, vec), expected, 2e-4f);
            EXPECT_TRUE(h.active());
            EXPECT_EQ(completions, 0);

            r.tweens.update(0.5);
            // The out-expo formula gives only 1 - 2^-10, about 0.99902, at t = 1, which this
            // tolerance rejects. The last step therefore has to apply the end value itself.
            EXPECT_NEAR(kind.progress(object.transform(), value, vec), 1.f, 1e-5f);
            EXPECT_FALSE(h.active());
            EXPECT_EQ(completions, 1);

            // Time running on after the end must not complete the tween a second time.
            r.tweens.update(0.5);
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(r.tweens.runningTweens(), 0u);
        }
    }
}

TEST(TweenKinds, WorldMoveEndsAtTheWorldPointUnderAScaledParent) {
    Runtime r(tween_test::quiet());
    GameObject& parent = r.scene.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale(glm::vec3(2));
    GameObject& object = r.scene.createObject("object", &parent);
    // The world offset from the parent is (4, 2, 0); its scale of 2 halves that to the local point
    // (2, 1, 0) checked below.
    r.tweens.move(object.transform(), {14, 2, 0}, 0.2f);
    r.tweens.update(0.2);
    EXPECT_NEAR(glm::distance(object.transform().position(), glm::vec3(14, 2, 0)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(object.transform().localPosition(), glm::vec3(2, 1, 0)), 0.f, 1e-5f);
}

TEST(TweenKinds, LookAtFacesThePointWithTheGivenUp) {
    Runtime r(tween_test::quiet());
    Transform& t = r.scene.createObject("arrow").transform();
    t.setPosition({1, 2, 3});
    // The point lies straight along +x from (1, 2, 3). The up vector is +z instead of +y, so the
    // roll about the view direction is checked as well as the direction.
    r.tweens.lookAt(t, {6, 2, 3}, 0.1f, {0, 0, 1});
    r.tweens.update(0.1);
    EXPECT_NEAR(glm::distance(t.forward(), glm::vec3(1, 0, 0)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(t.up(), glm::vec3(0, 0, 1)), 0.f, 1e-5f);
}

}  // namespace
