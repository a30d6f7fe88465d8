/*
 * Checks the collision geometry on its own, for the most part without a running scene. Small
 * builders make world shapes, and tables of pairs go through overlaps, which answers yes or no,
 * and separation, which gives the push that takes the first shape out of the second. A seeded
 * random run then holds the two functions against each other for boxes. The last two tests do need
 * components: they follow colliders through a turned and scaled parent, and through the registry
 * and cloning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/Shape.h"
#include "platform/scene/Transform.h"

namespace platform::physics_test {
namespace {

glm::quat turned(const glm::vec3& degrees) {
    return Transform::quatFromEuler(degrees);
}

// The size is given in full edge lengths while WorldShape::box takes half extents, so a default
// cube reaches 0.5 from its centre along each of its own axes. The expected numbers in the tables
// below build on that.
WorldShape cube(const glm::vec3& at, const glm::vec3& degrees = glm::vec3(0.f),
                const glm::vec3& size = glm::vec3(1.f)) {
    return WorldShape::box(at, turned(degrees), size * 0.5f);
}

WorldShape ball(const glm::vec3& at, float radius) {
    return WorldShape::sphere(at, radius);
}

// Radius 0.4, 2 tall, like a walking character's body.
WorldShape body(const glm::vec3& at) {
    // The last argument is half the height: a body at y = 0 spans y from -1 to 1.
    return WorldShape::cylinder(at, 0.4f, 1.f);
}

TEST(PhysicsShapes, OverlapCases) {
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    };
    // Many pairs lie just on one side of the boundary, and exact touching counts as apart. A
    // cube's corner is at (0.5, 0.5), so a ball at (0.8, 0.8) is 0.3 * sqrt(2) = 0.424 away and
    // misses with radius 0.4, while from (0.75, 0.75) the distance is 0.354 and it hits. Turned by
    // 45 degrees a cube reaches 0.707 along x or z instead of 0.5, which is why some pairs meet
    // only when turned.
    const Case cases[] = {
        {"spheres apart", ball({0, 0, 0}, 0.5f), ball({1.1f, 0, 0}, 0.5f), false},
        {"spheres touching", ball({0, 0, 0}, 0.5f), ball({1, 0, 0}, 0.5f), false},
        {"spheres overlapping", ball({0, 0, 0}, 0.5f), ball({0.9f, 0.1f, 0}, 0.5f), true},
        {"sphere on a box face", ball({0.9f, 0, 0}, 0.5f), cube({0, 0, 0}), true},
        {"sphere off a box face", ball({1.01f, 0, 0}, 0.5f), cube({0, 0, 0}), false},
        // Inside the box's bounds along every axis, but beyond the rounded corner.
        {"sphere by a box corner", ball({0.8f, 0.8f, 0}, 0.4f), cube({0, 0, 0}), false},
        {"sphere just inside the corner", ball({0.75f, 0.75f, 0}, 0.4f), cube({0, 0, 0}), true},
        {"sphere deep inside a box", ball({0.1f, 0, 0}, 0.1f),
         cube({0, 0, 0}, {0, 0, 0}, {4, 4, 4}), true},
        {"sphere by a turned box", ball({0, 0, 1.1f}, 0.5f), cube({0, 0, 0}, {0, 45, 0}), true},
        {"sphere beside a turned box", ball({0.9f, 0, 0.9f}, 0.3f), cube({0, 0, 0}, {0, 45, 0}),
         false},
        {"boxes overlapping", cube({0, 0, 0}), cube({0.9f, 0.5f, 0}), true},
        {"boxes touching", cube({0, 0, 0}), cube({1, 0, 0}), false},
        {"boxes apart on one axis", cube({0, 0, 0}), cube({0.5f, 0.5f, 1.2f}), false},
        {"box turned into another", cube({0, 0, 0}), cube({1.1f, 0, 0}, {0, 45, 0}), true},
        // Their bounds overlap, but a turned box's edge separates them.
        {"box turned away from another", cube({0, 0, 0}), cube({1, 1, 0}, {0, 0, 45}), false},
        {"box turned on two axes", cube({0, 0, 0}), cube({1.3f, 0, 0}, {45, 45, 0}), true},
        {"long thin box across a cube", cube({0, 0, 0}, {0, 0, 0}, {0.2f, 0.2f, 5}),
         cube({0, 0, 0}, {0, 90, 0}, {0.2f, 0.2f, 5}), true},
        {"cylinder by a box face", body({0.85f, 0, 0}), cube({0, 0, 0}), true},
        {"cylinder just off a box face", body({0.91f, 0, 0}), cube({0, 0, 0}), false},
        // Inside the box's bounds in plan, but beyond the rounding of its edge.
        {"cylinder by a box's upright edge", body({0.8f, 0, 0.8f}), cube({0, 0, 0}), false},
        {"cylinder just inside the edge", body({0.75f, 0, 0.75f}), cube({0, 0, 0}), true},
        {"cylinder above a box", body({0, 1.6f, 0}), cube({0, 0, 0}), false},
        {"cylinder by a turned box's edge", body({0.9f, 0, 0}), cube({0, 0, 0}, {0, 45, 0}), true},
        {"cylinder by a sphere", body({0.85f, 0, 0}), ball({0, 0, 0}, 0.5f), true},
        {"cylinder beside a sphere below it", body({0.85f, 1.3f, 0}), ball({0, 0, 0}, 0.5f), false},
        {"cylinders side by side", body({0.7f, 0, 0}), body({0, 0.5f, 0}), true},
        {"cylinders one over the other", body({0.1f, 2.f, 0}), body({0, 0, 0}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlaps(c.a, c.b), c.overlap) << c.name;
        // Overlap has no direction, so a pair of different kinds must give the same answer
        // whichever shape comes first.
        EXPECT_EQ(overlaps(c.b, c.a), c.overlap) << c.name << " (the other way round)";
    }
}

TEST(PhysicsShapes, SeparationIsTheShortestWayOut) {
    struct Case {
        const char* name;
        WorldShape a, b;
        glm::vec3 push;
    };
    // The push moves a, with b staying put, and is zero when they are apart. A box at x = 0.8
    // needs 0.5 + 0.5 - 0.8 = 0.2 to clear its neighbour; a ball centred 0.3 inside needs the 0.2
    // to the face plus its radius of 0.1. The beam case shows the limit of "shortest": going down
    // would take only 2.0 - 1.6 = 0.4, yet the expected way is 0.6 + 0.4 = 1.0 sideways. There the
    // cylinder stands midway in z, and the tie goes to positive z.
    const Case cases[] = {
        {"box out of a box's near face", cube({0.8f, 0.1f, 0}), cube({0, 0, 0}), {0.2f, 0, 0}},
        {"sphere out of a box face", ball({0, 0, -0.8f}, 0.5f), cube({0, 0, 0}), {0, 0, -0.2f}},
        {"sphere centre inside a box", ball({0.3f, 0, 0}, 0.1f), cube({0, 0, 0}), {0.3f, 0, 0}},
        {"box out of a sphere", cube({0, 0.8f, 0}), ball({0, 0, 0}, 0.5f), {0, 0.2f, 0}},
        {"sphere out of a sphere", ball({0, 0, 0.5f}, 0.5f), ball({0, 0, 0}, 0.5f), {0, 0, 0.5f}},
        {"apart", cube({3, 0, 0}), cube({0, 0, 0}), {0, 0, 0}},
        {"cylinder out of a box face", body({0, 0.3f, -0.8f}), cube({0, 0, 0}), {0, 0, -0.1f}},
        // Round in plan: off an upright edge it is pushed away from the edge, not along a face.
        {"cylinder off a box's upright edge",
         body({0.7f, 0, 0.7f}),
         cube({0, 0, 0}),
         {0.4f / std::sqrt(2.f) - 0.2f, 0, 0.4f / std::sqrt(2.f) - 0.2f}},
        {"cylinder whose axis stands inside a box",
         body({0.3f, 0, 0.1f}),
         cube({0, 0, 0}),
         {0.6f, 0, 0}},
        {"cylinder onto a low box it stands in", body({0, 1.3f, 0}), cube({0, 0, 0}), {0, 0.2f, 0}},
        // More than a step: aside, never up onto a table nor down into the floor.
        {"cylinder in a table put up around it",
         body({0.3f, 1.f, 0}),
         cube({0, 0.55f, 0}, {0, 0, 0}, {2.2f, 1.1f, 1.2f}),
         {0, 0, 1.f}},
        {"cylinder under a low beam",
         body({0.3f, 1.f, 0}),
         cube({0, 1.9f, 0}, {0, 0, 0}, {2.2f, 0.6f, 1.2f}),
         {0, 0, 1.f}},
        {"cylinder out of a sphere", body({0.6f, 0, 0}), ball({0, 0, 0}, 0.5f), {0.3f, 0, 0}},
        {"cylinder onto a sphere under it",
         body({0, 1.4f, 0}),
         ball({0, 0, 0}, 0.5f),
         {0, 0.1f, 0}},
        {"cylinder out of a cylinder", body({0, 0, 0.5f}), body({0, 0.5f, 0}), {0, 0, 0.3f}},
        {"box out of a cylinder", cube({0.8f, 0, 0}), body({0, 0, 0}), {0.1f, 0, 0}},
        // Against a box off upright the cylinder counts as its bounding box.
        {"cylinder out of a tilted box",
         body({1.f, 0, 0}),
         cube({0, 0, 0}, {0, 0, 45}),
         {std::sqrt(0.5f) + 0.4f - 1.f, 0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 push = separation(c.a, c.b);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(push[i], c.push[i], 1e-5f) << c.name << " " << i;
    }
    // Out of a box turned 45 degrees about y, the way out is along its turned face.
    const glm::vec3 push = separation(ball({0.6f, 0, 0.6f}, 0.5f), cube({0, 0, 0}, {0, 45, 0}));
    // Equal x and z with no y means the push follows the diagonal, which is the normal of the
    // turned face.
    EXPECT_NEAR(push.x, push.z, 1e-5f);
    EXPECT_NEAR(push.y, 0, 1e-5f);
    // The ball's centre lies 0.6 * sqrt(2) = 0.849 out along that normal and the face 0.5, leaving
    // 0.349 between them. The radius of 0.5 therefore sinks in by 0.151.
    EXPECT_NEAR(glm::length(push), 0.5f - (0.6f * std::sqrt(2.f) - 0.5f), 1e-4f);
}

TEST(PhysicsShapes, TheQuickBoxTestAgreesWithTheDepthTest) {
    // Trigger overlaps use a cheaper box-box test than the push-out; both must agree.
    std::mt19937 rng(3);
    // The fixed seed repeats the same pairs on each run, so a failing pair number can be looked up
    // again. Offsets of up to 1.5 per axis against sizes of 0.2 to 2 give a mix of hits and
    // misses.
    std::uniform_real_distribution<float> at(-1.5f, 1.5f), angle(0, 360), size(0.2f, 2);
    int overlapping = 0;
    for (int i = 0; i < 5000; ++i) {
        const WorldShape a = cube({0, 0, 0}, {angle(rng), angle(rng), angle(rng)},
                                  {size(rng), size(rng), size(rng)});
        const WorldShape b = cube({at(rng), at(rng), at(rng)}, {angle(rng), angle(rng), 0},
                                  {size(rng), size(rng), size(rng)});
        const float depth = glm::length(separation(a, b));
        // Rounding may let the two tests disagree on a sliver of contact, so these pairs are left
        // out. A depth of exactly 0 is kept, since it means apart.
        if (depth < 1e-4f && depth > 0) continue;  // too close to touching to call
        ASSERT_EQ(overlaps(a, b), depth > 0) << "pair " << i;
        overlapping += depth > 0;
    }
    // Guards the test itself: if nearly all pairs met, or nearly none, agreement would prove
    // little. Both answers must come up in at least about a fifth of the pairs.
    EXPECT_GT(overlapping, 1000);
    EXPECT_LT(overlapping, 4000);
}

TEST(PhysicsShapes, ColliderShapesFollowPositionRotationAndLossyScale) {
    Runtime r{quiet()};
    GameObject& parent = r.scene.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 1, 3});
    GameObject& child = r.scene.createObject("Child", &parent);
    child.transform().setLocalPosition({1, 2, 0});
    auto& box = child.addComponent<BoxCollider>();
    box.center = {0.5f, 0, 0};
    box.size = {1, 1, 1};
    auto& sphere = child.addComponent<SphereCollider>();
    sphere.center = {0, 0, 1};
    sphere.radius = 0.5f;

    const WorldShape b = box.worldShape();
    // The expected centre comes from the transform's own mapping, so the test does not depend on
    // which way a positive turn goes.
    const glm::vec3 expected = child.transform().transformPoint(box.center);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.center[i], expected[i], 1e-5f);
    // Half extents are measured along the box's own axes, so the parent's turn leaves them alone:
    // 0.5 * 2 = 1 in x and 0.5 * 3 = 1.5 in z. Only the bounds below swap the two.
    EXPECT_NEAR(b.half.x, 1.0f, 1e-5f);  // the parent's x scale of 2
    EXPECT_NEAR(b.half.z, 1.5f, 1e-5f);
    // Turned a quarter about y: the box's long local x lies along world z.
    const Bounds bb = b.bounds();
    EXPECT_NEAR(bb.max.z - bb.min.z, 2.0f, 1e-4f);
    EXPECT_NEAR(bb.max.x - bb.min.x, 3.0f, 1e-4f);

    const WorldShape s = sphere.worldShape();
    const glm::vec3 sc = child.transform().transformPoint(sphere.center);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.center[i], sc[i], 1e-5f);
    EXPECT_NEAR(s.radius, 1.5f, 1e-5f);  // the largest axis of the lossy scale
}

TEST(PhysicsShapes, ComponentsLoadAndCloneThroughTheirFieldTables) {
    // Must run before the lookups below, which find the types by name in the shared registry.
    registerPhysicsComponents();
    auto& registry = ComponentRegistry::instance();
    struct Case {
        const char* type;
        Strings fields;
    };
    // The comparison is on whole lists, so the order of the fields counts as well as their names.
    // CharacterBody has to be registered even though its list is empty.
    const Case cases[] = {
        {"BoxCollider", {"center", "size", "isTrigger"}},
        {"SphereCollider", {"center", "radius", "isTrigger"}},
        {"CylinderCollider", {"center", "radius", "height", "isTrigger"}},
        {"Rigidbody", {"mass", "useGravity", "isKinematic", "drag", "friction", "velocity"}},
        {"CharacterBody", {}},
    };
    for (const Case& c : cases) {
        const ComponentType* type = registry.findByName(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        Strings names;
        for (const FieldInfo& f : type->fields) names.push_back(f.name);
        EXPECT_EQ(names, c.fields) << c.type;
    }

    Runtime r{quiet()};
    GameObject& zone = boxAt(r, "Zone", {0, 0, 0}, {4, 1, 2}, true);
    zone.getComponent<BoxCollider>()->center = {0, 0.5f, 0};
    GameObject& copy = r.scene.instantiate(zone);
    const auto* box = copy.getComponent<BoxCollider>();
    // Stops the test here when the clone has no collider, as the lines below dereference it.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, glm::vec3(4, 1, 2));
    EXPECT_EQ(box->center, glm::vec3(0, 0.5f, 0));
}

}  // namespace
}  // namespace platform::physics_test
