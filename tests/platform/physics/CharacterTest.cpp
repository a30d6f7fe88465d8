/*
 * Checks what stops a character and where it ends up. Each test builds a small scene, lets a
 * Walker push the character on every tick, and compares the final position with a distance worked
 * out from the wall faces and the stride. The Walker adds its stride blindly, so any stop or slide
 * comes from the physics step.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/Shape.h"
#include "platform/scene/Transform.h"

namespace platform::physics_test {
namespace {

// Moves its object by a fixed step on every physics tick, as the game's walking does.
class Walker : public Component {
  public:
    glm::vec3 stride{0.f};
    // Starts from wherever the last step left the object, so a push out of a wall carries over to
    // the next tick.
    void fixedUpdate() override { transform().setPosition(transform().position() + stride); }
};

// The position is at the feet: the box spans 0 to 2 m above it, the sphere 0.5 to 1.5. Both reach
// 0.5 m sideways, so they stop equally far from a wall they face squarely.
GameObject& characterAt(Runtime& r, const glm::vec3& position, bool sphere = false) {
    GameObject& c = r.scene.createObject("Player");
    c.transform().setPosition(position);
    c.addComponent<CharacterBody>();
    if (sphere) {
        auto& s = c.addComponent<SphereCollider>();
        s.center = {0, 1, 0};
        s.radius = 0.5f;
    } else {
        auto& b = c.addComponent<BoxCollider>();
        b.center = {0, 1, 0};
        b.size = {1, 2, 1};
    }
    return c;
}

TEST(PhysicsCharacters, WalkingDiagonallyIntoAWallSlidesAlongIt) {
    struct Case {
        const char* name;
        bool sphere;
        float wallTurn;  // degrees about y
    };
    const Case cases[] = {
        {"box into a wall", false, 0},
        {"sphere into a wall", true, 0},
        {"box into a turned wall", false, 30},
        {"sphere into a turned wall", true, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime r{quiet()};
        const glm::quat turn = Transform::quatFromEuler({0, c.wallTurn, 0});
        const glm::vec3 along = turn * glm::vec3(1, 0, 0);
        const glm::vec3 into = turn * glm::vec3(0, 0, 1);
        // A long wall whose near face is 2.5 m ahead.
        GameObject& wall = boxAt(r, "Wall", into * 3.f + glm::vec3(0, 1.5f, 0), {40, 3, 1});
        wall.transform().setRotation(turn);
        GameObject& player = characterAt(r, {0, 0, 0}, c.sphere);
        player.addComponent<Walker>().stride = (along + into) * 0.1f;

        float deepest = 0;
        for (int s = 0; s < 80; ++s) {
            step(r);
            // Measured after each step and not just at the end, so a single tick that leaves an
            // overlap shows up in deepest.
            const glm::vec3 left = separation(player.getComponent<Collider>()->worldShape(),
                                              wall.getComponent<Collider>()->worldShape());
            deepest = std::max(deepest, glm::length(left));
        }
        const glm::vec3 at = player.transform().position();
        EXPECT_LT(deepest, 1e-4f) << "it never stays inside the wall";
        // The bounds leave room for the shape. The sphere stops near 2.5 - 0.5 = 2.0, but the box
        // meets the wall turned by 30 degrees with a corner, 0.5 * (cos 30 + sin 30) = 0.68 ahead,
        // and stops near 1.82.
        EXPECT_LT(glm::dot(at, into), 2.5f) << "it did not pass through";
        EXPECT_GT(glm::dot(at, into), 1.5f) << "it reached the wall";
        EXPECT_NEAR(glm::dot(at, along), 8.f, 0.05f) << "it kept its pace along the wall";
        EXPECT_NEAR(at.y, 0.f, 1e-5f);
    }
}

TEST(PhysicsCharacters, OnlyScenerySolidsStopACharacter) {
    struct Case {
        const char* name;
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
             // Without gravity the block stays in the player's path instead of falling out of it.
             b.addComponent<Rigidbody>().useGravity = false;
         },
         false},
        {"another character",
         [](Runtime&, GameObject& b, GameObject&) { b.addComponent<CharacterBody>(); }, false},
        {"something carried by another character",
         [](Runtime& r, GameObject& b, GameObject&) {
             GameObject& worker = r.scene.createObject("Worker");
             worker.addComponent<CharacterBody>();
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
        // The block's face is at 3 - 0.5 = 2.5, so the player's box stops at 2.0; unhindered, 60
        // steps of 0.1 give 6.0. The crate reaches 1.05 ahead, so 2.0 also shows that it does not
        // hold the player back at the block.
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
    GameObject& player = characterAt(r, {0, 0, 0}, true);
    // The unequal parts reach the north wall after about 16 ticks and the east wall after about
    // 20, so the remaining ticks push into both. With faces at 2.5 and a radius of 0.5, both axes
    // end at 2.0.
    player.addComponent<Walker>().stride = {0.1f, 0, 0.13f};
    step(r, 80);
    const glm::vec3 at = player.transform().position();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace platform::physics_test
