/*
 * Drops bodies in a fresh headless runtime and checks where fixed steps take them. Each test
 * builds objects in the scene, sets up the Rigidbody, calls step() and then reads the transform,
 * the velocity or the contact log. Expected heights and step counts come from the formulas of free
 * fall, so the tolerances leave room for the error of moving in 0.02 s steps. The ground is the
 * plane y = 0; no test creates a floor.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestSupport.h"

namespace platform::physics_test {
namespace {

GameObject& coinAt(Runtime& r, const glm::vec3& position) {
    // The box is 0.1 high, so a coin lying flat has its pivot at y = 0.05.
    GameObject& coin = boxAt(r, "Coin", position, {0.4f, 0.1f, 0.4f});
    coin.addComponent<Rigidbody>();
    return coin;
}

TEST(PhysicsBodies, ACoinGivenAnImpulseJumpsAndLandsWithoutBouncing) {
    Runtime r{quiet()};
    GameObject& coin = coinAt(r, {1, 0.05f, 2});  // lying on the ground
    auto& body = *coin.getComponent<Rigidbody>();
    step(r, 10);
    EXPECT_NEAR(coin.transform().position().y, 0.05f, 1e-6f) << "a coin at rest stays put";
    EXPECT_TRUE(body.isGrounded());

    body.addImpulse({2, 10, -1});
    float highest = 0;
    int landedAt = -1;
    for (int s = 1; s <= 300; ++s) {
        step(r);
        const float y = coin.transform().position().y;
        highest = std::max(highest, y);
        // Keeps the first grounded step only. Step 1 is left out so that the coin's state around
        // take-off cannot count as the landing.
        if (landedAt < 0 && s > 1 && body.isGrounded()) landedAt = s;
        // Checked on every step from the landing on, so even a small bounce fails.
        if (landedAt >= 0) {
            ASSERT_NEAR(y, 0.05f, 1e-5f) << "step " << s << ": it rests with its bottom on y = 0";
        }
    }
    // v^2 / 2g = 5.1 m up, 2 v / g = 2.04 s of flight, in steps of 0.02 s.
    EXPECT_NEAR(highest, 0.05f + 5.1f, 0.15f);
    // 2.04 s of flight at 0.02 s a step is 102 steps.
    EXPECT_GE(landedAt, 99);
    EXPECT_LE(landedAt, 104);
    // Exact equality: friction has to bring the speed to zero, not merely near it.
    EXPECT_EQ(body.velocity, glm::vec3(0.f)) << "friction stops its slide";
    const glm::vec3 at = coin.transform().position();
    // Sideways speed lasts through the flight: 2 m/s for 2.04 s is 4.08 m, so x passes 1 + 4 = 5,
    // and z likewise drops below 2 - 2 = 0.
    EXPECT_GT(at.x, 1 + 2 * 2.0f);
    EXPECT_LT(at.z, 2 - 1 * 2.0f);
}

TEST(PhysicsBodies, ABodyRestsOnTheLowestPointOfItsSolidColliders) {
    struct Case {
        const char* name;
        std::function<void(Runtime&, GameObject&)> shape;
        // Height of the pivot once the lowest collider point is at y = 0. The foot's centre is 1
        // below the pivot and its half height is 0.5, which gives 1.5; with no solid collider the
        // pivot itself comes to rest at 0.
        float restingY;
    };
    const Case cases[] = {
        {"unit box", [](Runtime&, GameObject& o) { o.addComponent<BoxCollider>(); }, 0.5f},
        {"box scaled twice",
         [](Runtime&, GameObject& o) {
             o.addComponent<BoxCollider>();
             o.transform().setLocalScale(glm::vec3(2.f));
         },
         1.0f},
        {"box standing on a corner edge",
         [](Runtime&, GameObject& o) {
             o.addComponent<BoxCollider>();
             o.transform().setEulerAngles({0, 0, 45});
         },
         0.7071f},
        {"sphere above its pivot",
         [](Runtime&, GameObject& o) {
             auto& s = o.addComponent<SphereCollider>();
             s.center = {0, 0.25f, 0};
             s.radius = 0.25f;
         },
         0.0f},
        {"collider on a child below the pivot",
         [](Runtime& r, GameObject& o) {
             // boxAt places the foot in world space; the local position set afterwards replaces
             // that, putting it 1 below the body wherever the body is.
             boxAt(r, "Foot", {0, 0, 0}, glm::vec3(1.f), false, &o)
                 .transform()
                 .setLocalPosition({0, -1, 0});
         },
         1.5f},
        {"no collider", [](Runtime&, GameObject&) {}, 0.0f},
        {"trigger only",
         [](Runtime&, GameObject& o) { o.addComponent<BoxCollider>().isTrigger = true; }, 0.0f},
    };
    for (const Case& c : cases) {
        Runtime r{quiet()};
        GameObject& o = r.scene.createObject("Body");
        o.transform().setPosition({0, 3, 0});
        c.shape(r, o);
        o.addComponent<Rigidbody>();
        // A fall of 3 m takes about 0.8 s, or 39 steps; 120 leave ample time to settle.
        step(r, 120);
        EXPECT_NEAR(o.transform().position().y, c.restingY, 1e-4f) << c.name;
    }
}

TEST(PhysicsBodies, MassKinematicAndDisabledBodies) {
    struct Case {
        const char* name;
        float mass;
        bool kinematic;
        bool enabled;
        // An impulse of 10 gives a speed of 10 / mass, and the rise is v^2 / 2g: mass 2 starts at
        // 5 m/s and reaches 25 / 19.62 = 1.27 m.
        float expectedRise;  // after the impulse, at the top of the jump
    };
    const Case cases[] = {
        {"mass 1", 1, false, true, 5.1f},
        {"mass 2 goes half as fast", 2, false, true, 1.27f},
        {"kinematic: neither falls nor jumps", 1, true, true, 0},
        {"disabled: not moved", 1, false, false, 0},
        {"no mass takes no impulse", 0, false, true, 0},
    };
    for (const Case& c : cases) {
        Runtime r{quiet()};
        GameObject& o = r.scene.createObject("Body");
        auto& body = o.addComponent<Rigidbody>();
        body.mass = c.mass;
        body.isKinematic = c.kinematic;
        body.setEnabled(c.enabled);
        body.addImpulse({0, 10, 0});
        float highest = 0;
        // 150 steps are 3 s, longer than the longest flight of 2.04 s, so the top is always
        // passed.
        for (int s = 0; s < 150; ++s) {
            step(r);
            highest = std::max(highest, o.transform().position().y);
        }
        EXPECT_NEAR(highest, c.expectedRise, 0.12f) << c.name;
    }
    // Without gravity an impulse keeps going; drag slows it.
    Runtime r{quiet()};
    GameObject& o = r.scene.createObject("Body");
    o.transform().setPosition({0, 1, 0});
    auto& body = o.addComponent<Rigidbody>();
    body.useGravity = false;
    body.drag = 1;
    body.addImpulse({1, 0, 0});
    step(r, 50);
    // Drag 1 takes 1 * 0.02 of the speed in each step, leaving a factor of 0.98; after 50 steps
    // about 0.36 m/s remains.
    EXPECT_NEAR(body.velocity.x, std::pow(0.98f, 50.f), 1e-4f);
    EXPECT_EQ(o.transform().position().y, 1);
}

TEST(PhysicsBodies, AFallingBodyCarriesItsCollidersIntoTriggers) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& zone = boxAt(r, "Zone", {0, 0.5f, 0}, {2, 1, 2}, true);
    logOn(zone, log);
    GameObject& coin = r.scene.createObject("Coin");
    coin.transform().setPosition({0, 6, 0});
    coin.addComponent<Rigidbody>();
    // The collider sits on a child while the body is on the coin, so the log must name Face, the
    // object that owns the collider.
    boxAt(r, "Face", {0, 6, 0}, {0.4f, 0.1f, 0.4f}, false, &coin);
    int steps = 0;
    // The limit ends the loop if the contact never comes.
    while (log.empty() && steps < 200) {
        step(r);
        ++steps;
    }
    EXPECT_EQ(take(log), (Strings{"Zone enter Face"}));
    // Falling 6 m takes about 1.1 s; the face enters the zone at 1.05 m of height.
    EXPECT_NEAR(steps, 50, 3);
    // take() emptied the log, so only this step's events are left: a lasting overlap reports stay,
    // not a second enter.
    step(r);
    EXPECT_EQ(take(log), (Strings{"Zone stay Face"}));
}

}  // namespace
}  // namespace platform::physics_test
