/*
 * Checks how a transform turns angles and directions into rotations, and how world values follow
 * from local ones along a chain of parents. The angle, look and detached tests need no scene,
 * while the two fixture tests move objects about in one. Those first read a world pose, then
 * change the tree or a local value, and read again. The random test compares each kept value with
 * a recursive walk that stores nothing, so a value left stale by a change shows up at the step
 * that caused it.
 */
#include <random>

#include <glm/gtc/epsilon.hpp>

#include "platform/PlatformTestSupport.h"

namespace platform::platform_test {
namespace {

using TransformPose = CoreTest;

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation, whichever sign the quaternion has.
void expectSameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so this tolerance lets through a difference of about half a degree.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.f, 1e-5f) << "not the same rotation";
}

TEST(TransformEuler, AxesTurnTheWayTheGameExpects) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward, right, up;
    };
    // Single turns fix the sign of each axis, and the rows with two turns fix the order. With x
    // applied before z, right in the {90, 0, 90} row would end at (0, 1, 0) instead of (0, 0, 1).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        // Order z, then x, then y: z turns right to up, x then turns up to forward.
        {{90, 0, 90}, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
        // z turns right to up, y leaves up alone.
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        // x turns forward down, y leaves down alone and turns right to -z.
        {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        GameObject o("O");
        o.transform().setLocalEulerAngles(c.euler);
        expectNear(o.transform().forward(), c.forward);
        expectNear(o.transform().right(), c.right);
        expectNear(o.transform().up(), c.up);
    }
}

TEST(TransformEuler, AnglesReadBackInTheirOwnRangeAndRoundTrip) {
    struct Case {
        glm::vec3 in;
        glm::vec3 out;  // what reading back gives: [0, 360), x within [-90, 90]
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 90, 0}, {0, 90, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{30, 200, 350}, {30, 200, 350}},
        {{89, 10, 20}, {89, 10, 20}},
        {{0, 360, 720}, {0, 0, 0}},
        {{45, 45, 45}, {45, 45, 45}},
        {{-60, 300, -10}, {300, 300, 350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.in.x << "," << c.in.y << "," << c.in.z);
        const glm::quat q = Transform::quatFromEuler(c.in);
        // The comparison does not wrap: 359.999 read back where 0 is expected would fail.
        expectNear(Transform::eulerFromQuat(q), c.out, 2e-3f);
    }
    // Out of range or at the poles: the numbers differ, the rotation must not.
    for (glm::vec3 e :
         {glm::vec3(100, 0, 0), glm::vec3(90, 30, 0), glm::vec3(-90, 30, 40), glm::vec3(90, 0, 45),
          glm::vec3(135, 270, 10), glm::vec3(-179, -179, -179)}) {
        SCOPED_TRACE(testing::Message() << "euler " << e.x << "," << e.y << "," << e.z);
        const glm::quat q = Transform::quatFromEuler(e);
        // 100 about x is the same turn as (80, 180, 180), so comparing numbers would fail. At x =
        // 90 or -90, y and z turn about one axis and only their combination is defined.
        expectSameRotation(Transform::quatFromEuler(Transform::eulerFromQuat(q)), q);
    }
}

TEST(TransformLook, ForwardAlongTheDirectionUpAsCloseToWorldUpAsPossible) {
    for (glm::vec3 dir :
         {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(1, 1, 0), glm::vec3(-2, -3, 1),
          glm::vec3(0, 1, 0), glm::vec3(0, -1, 0), glm::vec3(0, 1e-3f, 1)}) {
        SCOPED_TRACE(testing::Message() << "dir " << dir.x << "," << dir.y << "," << dir.z);
        const glm::quat q = Transform::lookRotation(dir);
        EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
        expectNear(q * glm::vec3(0, 0, 1), glm::normalize(dir));
        const glm::vec3 up = q * glm::vec3(0, 1, 0);
        const glm::vec3 right = q * glm::vec3(1, 0, 0);
        // Up cross forward gives right in these axes, so the product is +1; a mirrored basis would
        // give -1.
        EXPECT_NEAR(glm::dot(right, glm::cross(up, q * glm::vec3(0, 0, 1))), 1.f, 1e-4f)
            << "not a proper rotation";
        // Straight up and straight down are left out: there world up gives no sideways direction,
        // so no single answer is closest.
        if (std::fabs(glm::normalize(dir).y) < 0.999f) {
            EXPECT_GT(up.y, 0.f);
            EXPECT_NEAR(right.y, 0.f, 1e-4f) << "up is not as close to world up as it can be";
        }
    }
    expectSameRotation(Transform::lookRotation({1, 0, 0}), Transform::quatFromEuler({0, 90, 0}));
    // A zero direction has no heading and must give the identity; w comes first in this
    // constructor.
    expectSameRotation(Transform::lookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));

    GameObject o("O");
    o.transform().setLocalPosition({1, 0, 1});
    o.transform().lookAt({1, 0, 5});
    expectNear(o.transform().forward(), {0, 0, 1});
    o.transform().lookAt({1, 0, 1});  // at itself: unchanged
    expectNear(o.transform().forward(), {0, 0, 1});
}

TEST_F(TransformPose, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    GameObject& a = r.scene.createObject("A");
    a.transform().setLocalPosition({1, 2, 3});
    a.transform().setLocalEulerAngles({0, 90, 0});
    // The scale is even on purpose of the pose check: an uneven one above a turned child gives a
    // shear, which position, rotation and scale cannot express.
    a.transform().setLocalScale(glm::vec3(2));
    GameObject& b = r.scene.createObject("B", &a);
    b.transform().setLocalPosition({0, 0, 4});
    b.transform().setLocalEulerAngles({30, 0, 0});
    GameObject& c = r.scene.createObject("C");
    c.transform().setLocalPosition({5, 0, 0});
    c.transform().setLocalEulerAngles({10, 20, 30});

    struct Case {
        const char* name;
        GameObject* newParent;
    };
    // The cases build on each other: C goes from the roots to A, then B, then back. Under A its
    // world (5, 0, 0) has to become local (1.5, -1, 2) with scale 0.5.
    for (const Case& k : {Case{"root under a turned, scaled parent", &a},
                          Case{"to a nested parent", &b}, Case{"back to the roots", nullptr}}) {
        SCOPED_TRACE(k.name);
        const glm::vec3 pos = c.transform().position();
        const glm::quat rot = c.transform().rotation();
        const glm::vec3 scale = c.transform().lossyScale();
        c.setParent(k.newParent);
        EXPECT_EQ(c.parent(), k.newParent);
        expectNear(c.transform().position(), pos);
        expectSameRotation(c.transform().rotation(), rot);
        expectNear(c.transform().lossyScale(), scale);
    }

    const glm::vec3 local = c.transform().localPosition();
    c.setParent(&a, /*worldPositionStays=*/false);
    // Exact, since the local value must not be recomputed. Local (5, 0, 0) under A is doubled,
    // turned to -z and shifted to about (1, 2, -7).
    EXPECT_EQ(c.transform().localPosition(), local);
    expectNear(c.transform().position(), a.transform().transformPoint(local));
    // B's child position in world: A's pose applied to (0,0,4): turned to +x, scaled by 2.
    expectNear(b.transform().position(), {1 + 8, 2, 3});
    // A world position set under a parent is stored as a local one, here (1.5, -1, -0.5) in A's
    // space.
    b.transform().setPosition({0, 0, 0});
    expectNear(b.transform().position(), {0, 0, 0});
    expectNear(a.transform().inverseTransformPoint(b.transform().position()),
               b.transform().localPosition());
}

// World values straight from the local ones, walking up the parents as nothing is kept.
glm::mat4 freshMatrix(const GameObject& o) {
    const glm::mat4 local = o.transform().localMatrix();
    // The grouping, parents first and then local, matters: float products are not associative, and
    // the random test compares with ==.
    return o.parent() ? freshMatrix(*o.parent()) * local : local;
}
glm::quat freshRotation(const GameObject& o) {
    const glm::quat local = o.transform().localRotation();
    return o.parent() ? freshRotation(*o.parent()) * local : local;
}
glm::vec3 freshScale(const GameObject& o) {
    const glm::vec3 local = o.transform().localScale();
    // Scales multiply by component and ignore the rotations between them.
    return o.parent() ? freshScale(*o.parent()) * local : local;
}

// The kept world values must be those of a fresh walk, bit for bit, whatever changed since
// they were read: an ancestor's local values, a move to another parent (keeping the world
// pose or not), a parent destroyed.
TEST_F(TransformPose, KeptWorldValuesEqualAFreshWalkThroughRandomChanges) {
    // The fixed seed lets a failing step be repeated with the same build.
    std::mt19937 rng(5);
    auto unit = [&] { return std::uniform_real_distribution<float>(-3, 3)(rng); };
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 14; ++i) {
        // The test of i comes first because the list is still empty for the first object, and a
        // remainder by zero is undefined.
        GameObject* parent = i && rng() % 4 ? objects[rng() % objects.size()].get() : nullptr;
        objects.emplace_back(&r.scene.createObject(std::to_string(i), parent));
    }
    auto pick = [&]() -> GameObject* {
        // Refs to destroyed objects stay in the list and give null, so a few draws are tried; null
        // can come back even while some objects live.
        for (int tries = 0; tries < 8; ++tries)
            if (GameObject* o = objects[rng() % objects.size()].get()) return o;
        return nullptr;
    };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        GameObject* o = pick();
        if (!o) break;
        Transform& t = o->transform();
        switch (rng() % 7) {
            case 0:
                t.setLocalPosition({unit(), unit(), unit()});
                break;
            case 1:
                t.setLocalEulerAngles({unit() * 60, unit() * 60, unit() * 60});
                break;
            case 2:
                // Factors stay between 0.25 and 1.75, so no scale reaches zero and setting a world
                // position can still be undone through the parents.
                t.setLocalScale({1 + unit() / 4, 1 + unit() / 4, 1 + unit() / 4});
                break;
            case 3:
                t.setPosition({unit(), unit(), unit()});
                break;
            case 4:
                // The pick may be the object itself or one below it; the loop counts on such a
                // move being refused without a throw.
                o->setParent(rng() % 3 ? pick() : nullptr, rng() % 2);
                break;
            case 5:
                // At most eight of the 400 steps can destroy, which keeps objects left to test.
                if (step % 50 == 49) r.scene.destroyImmediate(*o);
                break;
            default:
                (void)t.position();
                break;  // a read between changes fills the caches
        }
        // These reads also fill the kept values of every live object, so the next change has to
        // invalidate them.
        for (const auto& ref : objects) {
            const GameObject* x = ref.get();
            if (!x) continue;
            ASSERT_TRUE(x->transform().worldMatrix() == freshMatrix(*x)) << x->name();
            ASSERT_TRUE(x->transform().rotation() == freshRotation(*x)) << x->name();
            ASSERT_TRUE(x->transform().lossyScale() == freshScale(*x)) << x->name();
            const glm::vec3 local = x->transform().localPosition();
            // Expected from the parent's matrix and the local point, with w = 1 so that
            // translation applies; a root's position is its local one, untouched.
            const glm::vec3 pos =
                x->parent() ? glm::vec3(freshMatrix(*x->parent()) * glm::vec4(local, 1.f)) : local;
            ASSERT_TRUE(x->transform().position() == pos) << x->name();
        }
    }
}

TEST(TransformDetached, ADetachedChildCannotBecomeARootOfNoScene) {
    GameObject root("Root");
    GameObject& child = root.addChild(std::make_unique<GameObject>("Child"));
    // Without a scene, only the parent owns the child, so nothing could take it over as a root.
    // The throw must come before the tree changes, as the next checks show.
    EXPECT_THROW(child.setParent(nullptr), std::logic_error);
    EXPECT_EQ(root.childCount(), 1u);
    EXPECT_EQ(child.parent(), &root);
}

}  // namespace
}  // namespace platform::platform_test
