#include <gtest/gtest.h>

#include <random>

#include "platform/physics/PhysicsTestSupport.h"

namespace platform::physics_test {
namespace {

// The rule of contacts tested pair by pair: both sides take part, they are on different
// objects, one is a trigger, one belongs to a live body, and the shapes overlap.
bool shouldTouch(const Collider& trigger, const Collider& other) {
    auto takesPart = [](const Collider& c) {
        return c.isActiveAndEnabled() && !c.gameObject().pendingDestroyInTree();
    };
    auto moves = [](const Collider& c) {
        bool sawBody = false, sawCharacter = false;
        for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
            if (!sawBody)
                if (auto* b = o->getComponent<Rigidbody>()) {
                    sawBody = true;
                    if (b->isActiveAndEnabled()) return true;
                }
            if (!sawCharacter)
                if (auto* ch = o->getComponent<CharacterBody>()) {
                    sawCharacter = true;
                    if (ch->isActiveAndEnabled()) return true;
                }
        }
        return false;
    };
    return trigger.isTrigger && &trigger.gameObject() != &other.gameObject() &&
           takesPart(trigger) && takesPart(other) &&
           overlaps(trigger.worldShape(), other.worldShape()) && (moves(trigger) || moves(other));
}

// Random moves, re-parenting, switching, new and destroyed objects and bodies, as a level
// goes through them; after every step the physics holds exactly the contacts that a test of
// every pair finds. Bodies are kinematic and no character meets scenery, so nothing moves but
// what the test moves, and the shapes compared are computed the same way.
TEST(PhysicsIndex, ContactsAfterEveryStepAreThoseATestOfEveryPairFinds) {
    registerPhysicsComponents();  // for clones
    std::mt19937 rng(3);
    auto uniform = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(rng);
    };
    Runtime r{quiet()};
    std::vector<Ref<GameObject>> objects;
    auto place = [&](GameObject& o) {
        // Mostly a crowded 12 m patch; now and then far off, or huge.
        const float spread = rng() % 10 ? 6.f : 400.f;
        o.transform().setPosition(
            {uniform(-spread, spread), uniform(0, 2), uniform(-spread, spread)});
        o.transform().setEulerAngles({0, uniform(0, 360), 0});
    };
    auto make = [&] {
        GameObject& o = r.scene.createObject("O");
        place(o);
        if (rng() % 2) {
            auto& box = o.addComponent<BoxCollider>();
            box.size = rng() % 20 ? glm::vec3(uniform(0.2f, 3), uniform(0.2f, 2), uniform(0.2f, 3))
                                  : glm::vec3(150, 1, 150);
            box.isTrigger = rng() % 2;
        } else {
            auto& sphere = o.addComponent<SphereCollider>();
            sphere.radius = uniform(0.2f, 1.5f);
            sphere.isTrigger = rng() % 2;
        }
        if (rng() % 3 == 0) kinematic(o);
        if (rng() % 8 == 0) o.addComponent<CharacterBody>();
        objects.emplace_back(&o);
    };
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 8; ++tries)
            if (GameObject* o = objects[rng() % objects.size()].get()) return o;
        return nullptr;
    };
    for (int i = 0; i < 60; ++i) make();
    std::size_t contactsSeen = 0;

    for (int s = 0; s < 200; ++s) {
        SCOPED_TRACE(s);
        for (int k = 0; k < 6; ++k) {
            GameObject* o = pick();
            GameObject* other = pick();
            if (!o) break;
            switch (rng() % 12) {
                case 0:
                case 1:
                case 2:
                    place(*o);
                    break;
                case 3:
                    o->setParent(rng() % 3 ? other : nullptr);
                    break;
                case 4:
                    o->setActive(!o->activeSelf());
                    break;
                case 5:
                    if (auto* c = o->getComponent<Collider>()) c->setEnabled(!c->enabled());
                    break;
                case 6:
                    if (auto* b = o->getComponent<Rigidbody>())
                        b->setEnabled(!b->enabled());
                    else
                        kinematic(*o);
                    break;
                case 7:
                    if (auto* b = o->getComponent<Rigidbody>()) r.scene.destroy(*b);
                    break;
                case 8:
                    if (auto* c = o->getComponent<Collider>()) c->isTrigger = !c->isTrigger;
                    break;
                case 9:
                    r.scene.destroy(*o);
                    make();
                    break;
                case 10:
                    objects.emplace_back(&r.scene.instantiate(*o, other));
                    break;
                default:
                    make();
                    break;
            }
        }
        // Stepped by hand, so the pair test sees the scene as the step did (destroys wait).
        r.physics.step(r.scene, r.time.fixedDeltaTime);
        ASSERT_NO_THROW(r.physics.validate(r.scene));
        ASSERT_NO_THROW(r.scene.validate());
        std::vector<Collider*> colliders = r.scene.findComponents<Collider>(true);
        std::size_t expected = 0;
        for (Collider* t : colliders)
            for (Collider* o : colliders) {
                if (t == o) continue;
                const bool should = shouldTouch(*t, *o);
                expected += should;
                ASSERT_EQ(r.physics.touching(*t, *o), should)
                    << t->gameObject().path() << " / " << o->gameObject().path();
            }
        ASSERT_EQ(r.physics.contactCount(), expected);
        contactsSeen += expected;
        r.scene.processDestroys();
        std::erase_if(objects, [](const Ref<GameObject>& o) { return o.empty(); });
        while (objects.size() > 80) {
            if (GameObject* o = pick()) r.scene.destroyImmediate(*o);
            std::erase_if(objects, [](const Ref<GameObject>& o) { return o.empty(); });
        }
    }
    EXPECT_GT(contactsSeen, 1000u) << "the scene was crowded enough to test anything";
}

}  // namespace
}  // namespace platform::physics_test
