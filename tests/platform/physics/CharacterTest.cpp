/*
 * Checks how character bodies are stopped, slid and turned aside by the solids around them. A
 * Walker shifts the player by a fixed stride on each physics tick without looking at walls, and
 * the physics step then has to push the player back out. Final positions are compared with where
 * the stride and the shapes' half sizes say it should end. Walls and blocks come from boxAt,
 * players from characterAt.
 */
#include <gtest/gtest.h>

#include "platform/physics/CylinderCollider.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/Shape.h"
#include "platform/scene/Transform.h"

namespace platform::physics_test {
namespace {

// Moves its object by a fixed step on every physics tick, as the game's walking does.
class Walker : public Component {
  public:
    glm::vec3 stride{0.f};
    // Sets the position outright, so the stride may carry the object into a wall; only the physics
    // undoes that.
    void fixedUpdate() override { transform().setPosition(transform().position() + stride); }
};

enum class Body { Box, Sphere, Cylinder };

// A character 1 wide: a box 2 tall, a sphere, or an upright cylinder 2 tall.
GameObject& characterAt(Runtime& r, const glm::vec3& position, Body shape = Body::Box) {
    GameObject& c = r.scene.createObject("Player");
    c.transform().setPosition(position);
    c.addComponent<CharacterBody>();
    switch (shape) {
        case Body::Sphere: {
            auto& s = c.addComponent<SphereCollider>();
            // The object's position is at the feet: with the centre 1 up, the box and the cylinder
            // span y 0 to 2 and the sphere 0.5 to 1.5.
            s.center = {0, 1, 0};
            s.radius = 0.5f;
            break;
        }
        case Body::Box: {
            auto& b = c.addComponent<BoxCollider>();
            b.center = {0, 1, 0};
            b.size = {1, 2, 1};
            break;
        }
        case Body::Cylinder: {
            auto& y = c.addComponent<CylinderCollider>();
            y.center = {0, 1, 0};
            y.radius = 0.5f;
            y.height = 2;
            break;
        }
    }
    return c;
}

TEST(PhysicsCharacters, WalkingDiagonallyIntoAWallSlidesAlongIt) {
    struct Case {
        const char* name;
        Body body;
        float wallTurn;  // degrees about y
    };
    const Case cases[] = {
        {"box into a wall", Body::Box, 0},
        {"sphere into a wall", Body::Sphere, 0},
        {"cylinder into a wall", Body::Cylinder, 0},
        {"box into a turned wall", Body::Box, 30},
        {"sphere into a turned wall", Body::Sphere, -60},
        {"cylinder into a turned wall", Body::Cylinder, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime r{quiet()};
        const glm::quat turn = Transform::quatFromEuler({0, c.wallTurn, 0});
        // The wall's own axes: along runs down its length and into points through its thickness,
        // so the checks below read the same at every turn.
        const glm::vec3 along = turn * glm::vec3(1, 0, 0);
        const glm::vec3 into = turn * glm::vec3(0, 0, 1);
        // A long wall whose near face is 2.5 m ahead.
        GameObject& wall = boxAt(r, "Wall", into * 3.f + glm::vec3(0, 1.5f, 0), {40, 3, 1});
        wall.transform().setRotation(turn);
        GameObject& player = characterAt(r, {0, 0, 0}, c.body);
        // Equal parts along and into the wall: 0.1 each per step, so 80 steps without a wall would
        // give 8 both ways.
        player.addComponent<Walker>().stride = (along + into) * 0.1f;

        float deepest = 0;
        for (int s = 0; s < 80; ++s) {
            step(r);
            // The push still needed to part the two shapes after a step. It is measured every step
            // because a final check would miss a body that sank in and came out again.
            const glm::vec3 left = separation(player.getComponent<Collider>()->worldShape(),
                                              wall.getComponent<Collider>()->worldShape());
            deepest = std::max(deepest, glm::length(left));
        }
        const glm::vec3 at = player.transform().position();
        EXPECT_LT(deepest, 1e-4f) << "it never stays inside the wall";
        EXPECT_LT(glm::dot(at, into), 2.5f) << "it did not pass through";
        // A body 0.5 deep rests at 2.0, but a box against the wall turned by 30 degrees meets it
        // with a corner, about 0.68 out, and rests near 1.82. The bound leaves room for that.
        EXPECT_GT(glm::dot(at, into), 1.5f) << "it reached the wall";
        EXPECT_NEAR(glm::dot(at, along), 8.f, 0.05f) << "it kept its pace along the wall";
        EXPECT_NEAR(at.y, 0.f, 1e-5f);
    }
}

TEST(PhysicsCharacters, OnlyScenerySolidsStopACharacter) {
    struct Case {
        const char* name;
        // Turns the plain block into the case's kind of obstacle, after the player exists and
        // before it walks.
        std::function<void(Runtime&, GameObject& block, GameObject& player)> make;
        bool stops;
    };
    const Case cases[] = {
        {"a plain wall", [](Runtime&, GameObject&, GameObject&) {}, true},
        {"a wall with a kinematic body",
         [](Runtime&, GameObject& b, GameObject&) {
             b.addComponent<Rigidbody>().isKinematic = true;
         },
         true},
        {"a trigger",
         [](Runtime&, GameObject& b, GameObject&) { b.getComponent<Collider>()->isTrigger = true; },
         false},
        {"a disabled collider",
         [](Runtime&, GameObject& b, GameObject&) {
             b.getComponent<Collider>()->setEnabled(false);
         },
         false},
        {"a switched off wall", [](Runtime&, GameObject& b, GameObject&) { b.setActive(false); },
         false},
        {"a moving body",
         [](Runtime&, GameObject& b, GameObject&) {
             // Without gravity the block stays in the path, so the player gets through because the
             // body is not kinematic and not because the block fell away.
             b.addComponent<Rigidbody>().useGravity = false;
         },
         false},
        {"another character",
         [](Runtime&, GameObject& b, GameObject&) { b.addComponent<CharacterBody>(); }, false},
        {"something carried by another character",
         [](Runtime& r, GameObject& b, GameObject&) {
             GameObject& worker = r.scene.createObject("Worker");
             worker.addComponent<CharacterBody>();
             // The block has no body of its own here; being a child of a character is what takes
             // it out of the scenery.
             b.setParent(&worker);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime r{quiet()};
        GameObject& block = boxAt(r, "Block", {0, 1, 3}, {4, 2, 1});
        GameObject& player = characterAt(r, {0, 0, 0});
        // What the player carries never stops the player itself.
        boxAt(r, "Crate", {0, 1, 0.8f}, glm::vec3(0.5f), false, &player);
        c.make(r, block, player);
        player.addComponent<Walker>().stride = {0, 0, 0.1f};
        step(r, 60);
        const float z = player.transform().position().z;
        if (c.stops)
            EXPECT_NEAR(z, 2.0f, 1e-4f);
        else
            EXPECT_NEAR(z, 6.0f, 1e-3f);
    }
}

TEST(PhysicsCharacters, ACharacterInACornerStaysOutOfBothWalls) {
    Runtime r{quiet()};
    boxAt(r, "North", {0, 1, 3}, {10, 2, 1});
    boxAt(r, "East", {3, 1, 0}, {1, 2, 10});
    GameObject& player = characterAt(r, {0, 0, 0}, Body::Sphere);
    // Uneven strides bring it to the north wall first, after 16 steps, and to the east wall after
    // about 20. From then on both walls push at once, and leaving one must not press it into the
    // other.
    player.addComponent<Walker>().stride = {0.1f, 0, 0.13f};
    step(r, 80);
    const glm::vec3 at = player.transform().position();
    // Both near faces are at 2.5 and the radius is 0.5.
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 2.0f, 1e-4f);
}

// Walking straight on with its side a little over a block's corner, a box character runs into
// the block's face and stays there; a cylinder is turned aside round the corner and walks on.
// So is one walking along a wall of two blocks where the second stands a little proud.
TEST(PhysicsCharacters, ARoundBodyGoesRoundCornersABoxCatchesOn) {
    struct Case {
        const char* name;
        Body body;
        bool twoBlocks;
        bool getsBy;
    };
    const Case cases[] = {
        {"box past a corner", Body::Box, false, false},
        {"cylinder past a corner", Body::Cylinder, false, true},
        {"box along a wall with a proud block", Body::Box, true, false},
        {"cylinder along a wall with a proud block", Body::Cylinder, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime r{quiet()};
        // The block's near face at z 2.5, its corner at x 0.5: the character's side reaches
        // 0.15 past it.
        boxAt(r, "Block", {-1.5f, 1, 3}, {4, 2, 1});
        glm::vec3 from{0.85f, 0, 0}, stride{0, 0, 0.1f};
        if (c.twoBlocks) {
            // A wall along x at z 3 (its face at 2.5), the second block 0.15 proud of it.
            boxAt(r, "Proud", {2.5f, 1, 2.85f}, {4, 2, 1});
            // Its side starts at z 2.4, 0.1 short of the wall. The small z stride closes that in
            // about 5 steps and then keeps it pressed to the wall until it meets the proud block's
            // end at x 0.5.
            from = {-2, 0, 1.9f};
            stride = {0.1f, 0, 0.02f};
        }
        GameObject& player = characterAt(r, from, c.body);
        player.addComponent<Walker>().stride = stride;
        step(r, 60);
        const glm::vec3 at = player.transform().position();
        // Progress is read along the main direction of walking: x beside the wall, z past the
        // corner.
        const float got = c.twoBlocks ? at.x : at.z;
        // Unhindered, 60 steps reach x 4 or z 6, while a caught box stays near x 0 or z 2. The
        // limits of 3 and 4 lie between, leaving a cylinder room to lose some way at the corner.
        EXPECT_EQ(got > (c.twoBlocks ? 3.f : 4.f), c.getsBy) << "at " << at.x << ", " << at.z;
    }
}

}  // namespace
}  // namespace platform::physics_test
