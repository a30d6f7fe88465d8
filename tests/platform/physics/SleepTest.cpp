/*
 * Checks when physics lets bodies sleep, what wakes them, and that sleeping changes nothing a game
 * can observe. The first tests pick single causes and look at the sleeping state directly. The
 * later ones run one scenario twice, with allowSleep off and on, and compare the recorded contact
 * events, and in the last test the positions too. That comparison works only because both runs
 * make the same moves in the same order, from fixed paths or a fixed random seed.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/PhysicsTestSupport.h"

namespace platform::physics_test {
namespace {

// Steps enough for a body lying still to fall asleep, and one more.
int stepsToSleep(const Runtime& r) {
    // The cast drops any fraction, and the 2 makes up for that with a step to spare. With a time
    // of 0.5 and a step of 0.02, say, the quotient is about 25 and the result about 27, even if
    // rounding leaves it just under 25.
    return static_cast<int>(Physics::kTimeToSleep / r.time.fixedDeltaTime) + 2;
}

// A coin lying in a zone with a player's hand coming by, a spare collider switched off beside
// the coin and a box far off: what wakes the coin and what does not.
struct Yard {
    // Members are built in this order and destroyed in reverse. The log comes first because
    // tearing the scene down still writes to it, and the runtime precedes the references to
    // objects living in it.
    Strings log;
    Runtime r{quiet()};
    GameObject& zone = boxAt(r, "Zone", {0, 0.5f, 0}, {3, 1, 3}, true);
    GameObject& coin = boxAt(r, "Coin", {0, 0.05f, 0}, {0.4f, 0.1f, 0.4f});
    Rigidbody& body = coin.addComponent<Rigidbody>();
    // Overlaps the coin by 0.1 in x, so enabling it later starts a contact with the sleeper.
    GameObject& beside = boxAt(r, "Beside", {0.3f, 0.05f, 0}, {0.4f, 0.1f, 0.4f}, true);
    GameObject& far = boxAt(r, "Far", {30, 0.5f, 0});
    GameObject& hand = kinematic(boxAt(r, "Hand", {6, 0.5f, 0}, glm::vec3(1.f), true));

    Yard() {
        logOn(zone, log);
        logOn(hand, log);
        // Has to come before the steps: the coin must fall asleep without this neighbour, so that
        // enabling it is news.
        beside.getComponent<Collider>()->setEnabled(false);
        step(r, stepsToSleep(r));
        log.clear();
    }
};

TEST(PhysicsSleep, WhatWakesASleepingBody) {
    struct Case {
        const char* name;
        std::function<void(Yard&)> act;
        bool wakes;
    };
    // Each action runs once on a settled yard, and the flag tells whether the coin is awake after
    // the next step. The cases that must not wake it matter as much as the others, since waking
    // too freely would make sleep useless.
    const Case cases[] = {
        {"nothing", [](Yard&) {}, false},
        {"an impulse",
         [](Yard& y) {
             y.body.addImpulse({0, 3, 0});
         },
         true},
        {"its velocity set",
         [](Yard& y) {
             y.body.velocity = {1, 0, 0};
         },
         true},
        {"gravity switched off", [](Yard& y) { y.body.useGravity = false; }, true},
        {"made kinematic", [](Yard& y) { y.body.isKinematic = true; }, true},
        {"its transform set",
         [](Yard& y) {
             // This is the position the coin was created at: setting a transform wakes the body
             // even when it leads nowhere new.
             y.coin.transform().setPosition({0, 0.05f, 0});
         },
         true},
        {"re-parented", [](Yard& y) { y.coin.setParent(&y.far, true); }, true},
        {"its shape changed", [](Yard& y) { y.coin.getComponent<Collider>()->shapeChanged(); },
         true},
        {"its collider turned into a trigger",
         [](Yard& y) { y.coin.getComponent<Collider>()->isTrigger = true; }, true},
        {"a collider added to it",
         [](Yard& y) { y.coin.addComponent<SphereCollider>().radius = 0.1f; }, true},
        {"its body disabled", [](Yard& y) { y.body.setEnabled(false); }, true},
        {"its object switched off and on",
         [](Yard& y) {
             // The state before the next step is the same as at the start, yet the switch in
             // between must not go unnoticed.
             y.coin.setActive(false);
             y.coin.setActive(true);
         },
         true},
        {"a collider beside it enabled",
         [](Yard& y) { y.beside.getComponent<Collider>()->setEnabled(true); }, true},
        {"the zone it lies in moved",
         [](Yard& y) {
             // The moved zone spans x from -1 to 2 and still holds the whole coin, so a moved
             // neighbour wakes it even though the contact goes on.
             y.zone.transform().setPosition({0.5f, 0.5f, 0});
         },
         true},
        {"the zone it lies in destroyed", [](Yard& y) { y.r.scene.destroyImmediate(y.zone); },
         true},
        {"a moving hand reaching it",
         [](Yard& y) {
             // The hand now covers x from 0 to 1 and reaches over the coin, whose edge is at 0.2.
             y.hand.transform().setPosition({0.5f, 0.5f, 0});
         },
         true},
        {"a moving hand stopping short of it",
         [](Yard& y) {
             // Here the hand starts at x = 1.5, well short of the coin's edge at 0.2.
             y.hand.transform().setPosition({2, 0.5f, 0});
         },
         false},
        {"a collider far off enabled",
         [](Yard& y) {
             auto* c = y.far.getComponent<Collider>();
             c->setEnabled(false);
             c->setEnabled(true);
         },
         false},
        {"the physics' gravity changed", [](Yard& y) { y.r.physics.gravity.y = -5; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Yard y;
        // Without this check a coin that never slept would pass all the waking cases.
        ASSERT_TRUE(y.r.physics.sleeping(y.body));
        c.act(y);
        // One step is enough to see a wake, and too short for a woken coin to have fallen asleep
        // again.
        step(y.r);
        EXPECT_EQ(!y.r.physics.sleeping(y.body), c.wakes);
    }
}

TEST(PhysicsSleep, OnlyABodyThatKeptStillFallsAsleep) {
    Runtime r{quiet()};
    GameObject& coin = boxAt(r, "Coin", {0, 2, 0}, {0.4f, 0.1f, 0.4f});
    auto& falling = coin.addComponent<Rigidbody>();
    falling.velocity = {3, 0, 0};
    GameObject& cup = kinematic(boxAt(r, "Cup", {5, 1, 0}));
    auto& carried = *cup.getComponent<Rigidbody>();
    GameObject& walker = boxAt(r, "Walker", {9, 1, 0});
    walker.addComponent<CharacterBody>();

    // It falls, lands and slides: awake until it has lain still for the whole time.
    int still = 0, steps = 0;
    glm::vec3 was = coin.transform().position();
    // Runs until the coin has kept its exact position for the whole sleeping time, and checks
    // before each step that it is not asleep too early.
    while (still * r.time.fixedDeltaTime < Physics::kTimeToSleep) {
        ASSERT_FALSE(r.physics.sleeping(falling)) << "after " << still << " steps at rest";
        // Keeps a coin that never comes to rest from looping forever.
        ASSERT_LT(++steps, 500);
        // Writing the same position back counts as a move, which keeps the kinematic cup awake
        // although it goes nowhere.
        cup.transform().setPosition(cup.transform().position());  // moved by the game
        step(r);
        const glm::vec3 at = coin.transform().position();
        // The comparison is exact, so the slightest slide starts the count again from 0.
        still = at == was ? still + 1 : 0;
        was = at;
    }
    step(r, 2);
    EXPECT_TRUE(r.physics.sleeping(falling));
    EXPECT_EQ(falling.velocity, glm::vec3(0.f));
    EXPECT_TRUE(falling.isGrounded()) << "it still reads as lying on the ground";
    EXPECT_FALSE(r.physics.sleeping(carried)) << "moved every step";
    // The loop that kept moving the cup is over, so it now gets the full time undisturbed.
    step(r, stepsToSleep(r));
    EXPECT_TRUE(r.physics.sleeping(carried)) << "a kinematic body left alone sleeps";
    EXPECT_FALSE(r.physics.sleeping(*walker.getComponent<CharacterBody>()));

    // Turning sleep off also has to wake those already asleep, by the next step.
    r.physics.allowSleep = false;
    step(r);
    EXPECT_FALSE(r.physics.sleeping(falling));
    EXPECT_FALSE(r.physics.sleeping(carried));
}

std::string coin(int i) {
    std::string name = "Coin";
    name += std::to_string(i);
    return name;
}

// Coins in a pile inside a zone, as the level's starting coins lie: while they sleep the zone
// still hears them every step, and a hand walking over them meets each one as it would awake.
TEST(PhysicsSleep, SleepingCoinsKeepTheirContactsAndAHandStillMeetsThem) {
    auto run = [](bool allowSleep) {
        Strings log;
        Runtime r{quiet()};
        r.physics.allowSleep = allowSleep;
        GameObject& zone = boxAt(r, "Zone", {0, 0.5f, 0}, {2, 1, 2}, true);
        logOn(zone, log);
        for (int i = 0; i < 4; ++i) {
            // The coins stand 0.3 apart in x but are 0.42 wide, so neighbours start out
            // overlapping and have to be pushed apart before the pile can rest. They are children
            // of the zone, which lets child(0) below find the first one.
            boxAt(r, coin(i), {0.3f * i - 0.45f, 0.075f, 0.2f * (i % 2)}, {0.42f, 0.15f, 0.42f},
                  false, &zone)
                .addComponent<Rigidbody>();
        }
        GameObject& hand = r.scene.createObject("Hand");
        hand.transform().setPosition({-4, 0.5f, 0});
        hand.addComponent<CharacterBody>();
        hand.addComponent<BoxCollider>().isTrigger = true;
        hand.setTag("Player");
        logOn(hand, log);
        step(r, 2 * stepsToSleep(r));
        // Taken before the hand sets off, since its passing may wake the pile.
        const bool slept = r.physics.sleeping(*zone.child(0)->getComponent<Rigidbody>());
        // 40 steps of 0.2 carry the hand from x = -4 to x = 4.
        for (int s = 0; s < 40; ++s) {  // across the pile and out again
            hand.transform().setPosition(hand.transform().position() + glm::vec3(0.2f, 0, 0));
            step(r);
        }
        step(r, 2 * stepsToSleep(r));
        // The pair holds a copy of the log made before the runtime is torn down, so the contacts
        // ended by the teardown are not in it.
        return std::make_pair(log, slept);
    };
    const auto [awake, awakeSlept] = run(false);
    const auto [sleeping, slept] = run(true);
    EXPECT_FALSE(awakeSlept);
    EXPECT_TRUE(slept);
    // Compares whole logs, so the order of events has to match as well as their number.
    EXPECT_EQ(sleeping, awake);
    auto count = [&](const std::string& line) {
        return std::count(awake.begin(), awake.end(), line);
    };
    // Exactly one enter means that falling asleep or waking never broke the contact and began it
    // anew.
    EXPECT_EQ(count("Zone enter Coin0"), 1);
    // The walk takes only 40 steps, so a higher count must include stays from the quiet stretches.
    EXPECT_GT(count("Zone stay Coin3"), 40) << "every step, asleep or not";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(count("Hand enter " + coin(i)), 1);
    EXPECT_EQ(count("Zone enter Hand"), 1);
}

// A crowded yard of coins, zones, walkers and kinematic movers through random pokes, run with
// sleeping allowed and not: every contact event and every position agree, step by step.
TEST(PhysicsSleep, ALevelRunsTheSameWithAndWithoutSleep) {
    struct Run {
        Strings log;
        std::vector<std::string> positions;
        int sleptAtMost = 0;
    };
    auto run = [](bool allowSleep) {
        // Declared ahead of the runtime because the handlers write to its log, even during
        // teardown.
        Run out;
        Runtime r{quiet()};
        r.physics.allowSleep = allowSleep;
        // Both runs draw from the same seed, and the choices below hang on these draws and on
        // which objects are still alive, never on who sleeps. A draw that depended on sleep would
        // send the two runs apart.
        std::mt19937 rng(5);
        auto uniform = [&](float a, float b) {
            return std::uniform_real_distribution<float>(a, b)(rng);
        };
        // Objects get destroyed along the way while their entries stay, so each use has to check
        // get() for null first. As the list never shrinks, its size also gives a fresh name to the
        // next object.
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Rigidbody>> bodies;
        auto make = [&] {
            const int kind = static_cast<int>(rng() % 4);
            const std::string name = std::to_string(objects.size());
            const glm::vec3 at{uniform(-4, 4), 0, uniform(-4, 4)};
            GameObject* o = nullptr;
            if (kind == 0) {  // a coin, dropped or lying
                o = &boxAt(r, name, at + glm::vec3(0, rng() % 2 ? 0.075f : 1.f, 0),
                           {0.42f, 0.15f, 0.42f});
                bodies.emplace_back(&o->addComponent<Rigidbody>());
            } else if (kind == 1) {  // a zone
                o = &boxAt(r, name, at + glm::vec3(0, 0.5f, 0),
                           {uniform(0.5f, 3), 1, uniform(0.5f, 3)}, true);
            } else if (kind == 2) {  // a worker walked by code
                o = &kinematic(sphereAt(r, name, at + glm::vec3(0, 0.5f, 0), 0.4f, rng() % 2));
                bodies.emplace_back(o->getComponent<Rigidbody>());
            } else {  // a walker with a hand
                o = &r.scene.createObject(name);
                o->transform().setPosition(at);
                o->addComponent<CharacterBody>();
                o->addComponent<SphereCollider>().center = {0, 0.5f, 0};
                boxAt(r, name + " hand", {0, 0, 0}, glm::vec3(0.6f), true, o)
                    .transform()
                    .setLocalPosition({0, 1, 0.5f});
                logOn(*o->child(0), out.log);
            }
            // Solid objects get a handler too, since a later poke may turn their collider into a
            // trigger.
            logOn(*o, out.log);
            objects.emplace_back(o);
        };
        for (int i = 0; i < 50; ++i) make();
        for (int s = 0; s < 300; ++s) {
            // Mostly quiet steps, so that bodies fall asleep between pokes.
            if (rng() % 3 == 0) {
                // Both picks are made whichever poke follows, and either may turn out to be gone
                // already.
                GameObject* o = objects[rng() % objects.size()].get();
                Rigidbody* b = bodies[rng() % bodies.size()].get();
                switch (rng() % 10) {
                    case 0:
                    case 1:
                        if (o)
                            o->transform().setPosition(
                                o->transform().position() +
                                glm::vec3(uniform(-1, 1), 0, uniform(-1, 1)));
                        break;
                    case 2:
                        if (b) b->addImpulse({uniform(-2, 2), uniform(0, 4), uniform(-2, 2)});
                        break;
                    case 3:
                        if (o)
                            if (auto* c = o->getComponent<Collider>()) c->setEnabled(!c->enabled());
                        break;
                    case 4:
                        if (o)
                            if (auto* c = o->getComponent<Collider>()) c->isTrigger = !c->isTrigger;
                        break;
                    case 5:
                        if (b) b->isKinematic = !b->isKinematic;
                        break;
                    case 6:
                        if (b) b->setEnabled(!b->enabled());
                        break;
                    case 7:
                        if (o) {
                            // A pick that is gone, or is the object itself, puts it at the root
                            // instead.
                            GameObject* to = objects[rng() % objects.size()].get();
                            o->setParent(to && to != o ? to : nullptr, true);
                        }
                        break;
                    case 8:
                        // A new object is made even if the old one was already gone, which keeps
                        // the yard crowded.
                        if (o) r.scene.destroy(*o);
                        make();
                        break;
                    default:
                        make();
                        break;
                }
            }
            step(r);
            int asleep = 0;
            for (const auto& b : bodies)
                if (b.get() && r.physics.sleeping(*b)) ++asleep;
            // The peak over all steps is kept, as pokes keep waking bodies and the last step alone
            // could show few asleep.
            out.sleptAtMost = std::max(out.sleptAtMost, asleep);
            std::string at;
            for (const auto& o : objects)
                if (const GameObject* g = o.get()) {
                    const glm::vec3 p = g->transform().position();
                    // std::to_string writes six decimals, so positions agree when they match to
                    // that precision.
                    at += std::to_string(p.x) + "," + std::to_string(p.y) + "," +
                          std::to_string(p.z) + " ";
                }
            out.positions.push_back(at);
        }
        return out;
    };
    const Run awake = run(false), sleeping = run(true);
    EXPECT_EQ(awake.sleptAtMost, 0);
    // If hardly anything slept, both runs would be alike for no good reason and the comparison
    // would show nothing.
    EXPECT_GT(sleeping.sleptAtMost, 10) << "enough slept to show a difference";
    EXPECT_GT(awake.log.size(), 1000u) << "crowded enough to test anything";
    // Has to stop the test on a mismatch, because the loop below indexes both logs by the length
    // of one.
    ASSERT_EQ(sleeping.log.size(), awake.log.size());
    for (std::size_t i = 0; i < awake.log.size(); ++i)
        ASSERT_EQ(sleeping.log[i], awake.log[i]) << i;
    // Stops at the first step that differs, which is where to start looking, as later differences
    // may only follow from it.
    for (std::size_t s = 0; s < awake.positions.size(); ++s)
        ASSERT_EQ(sleeping.positions[s], awake.positions[s]) << "step " << s;
}

}  // namespace
}  // namespace platform::physics_test
