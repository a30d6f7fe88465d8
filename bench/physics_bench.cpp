#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

// A level of `count` colliders at the same density as a 200-collider level on 40 x 40 m:
// a fifth are trigger zones, a tenth resting coins, one in a hundred walking characters with a
// hand trigger, the rest solid scenery (tables, machines, walls).
struct Level {
    Runtime runtime{[] {
        RuntimeOptions o;
        o.echoLog = false;
        return o;
    }()};
    std::vector<GameObject*> walkers;
    float side = 40;

    // `floorSide` 0 keeps the density of 200 colliders on 40 x 40 m.
    explicit Level(int count, float floorSide = 0) {
        side = floorSide > 0 ? floorSide : 40.f * std::sqrt(count / 200.f);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(0, side), size(0.6f, 2.5f);
        Scene& scene = runtime.scene;
        auto place = [&](GameObject& o, float y) {
            o.transform().setPosition({across(rng), y, across(rng)});
        };
        const int characters = count / 100;
        int triggers = count / 5 - characters;  // each character's hand is a trigger too
        const int coins = count / 10;
        const int scenery = count - count / 5 - coins - characters;
        for (int i = 0; i < triggers; ++i) {
            GameObject& zone = scene.createObject("Zone");
            place(zone, 0.5f);
            auto& box = zone.addComponent<BoxCollider>();
            box.size = {size(rng), 1, size(rng)};
            box.isTrigger = true;
        }
        for (int i = 0; i < coins; ++i) {
            GameObject& coin = scene.createObject("Coin");
            place(coin, 0.05f);
            coin.addComponent<BoxCollider>().size = {0.4f, 0.1f, 0.4f};
            coin.addComponent<Rigidbody>();
        }
        for (int i = 0; i < scenery; ++i) {
            GameObject& block = scene.createObject("Table");
            place(block, 0.75f);
            block.transform().setEulerAngles({0, across(rng) * 9, 0});
            block.addComponent<BoxCollider>().size = {size(rng), 1.5f, size(rng)};
        }
        for (int i = 0; i < characters; ++i) {
            GameObject& walker = scene.createObject("Worker");
            place(walker, 0);
            walker.addComponent<CharacterBody>();
            auto& body = walker.addComponent<SphereCollider>();
            body.center = {0, 0.5f, 0};
            GameObject& model = scene.createObject("Model", &walker);
            GameObject& hand = scene.createObject("Hand", &model);
            hand.transform().setLocalPosition({0, 1, 0.5f});
            hand.setTag("Player");
            auto& reach = hand.addComponent<BoxCollider>();
            reach.size = {1, 1, 1};
            reach.isTrigger = true;
            walkers.push_back(&walker);
        }
        runtime.frame(0.02);  // starts, first contacts, buffers grown
    }

    void walk(long step) {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const float a = 0.02f * static_cast<float>(step) + static_cast<float>(i);
            Transform& t = walkers[i]->transform();
            t.setPosition(t.position() + glm::vec3(std::cos(a), 0, std::sin(a)) * 0.08f);
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Level level(count, static_cast<float>(state.range(1)));
    Runtime& r = level.runtime;
    long step = 0;
    for (int i = 0; i < 50; ++i) {  // settle: coins rest, walkers under way
        level.walk(step++);
        r.physics.step(r.scene, 0.02);
    }
    for (auto _ : state) {
        level.walk(step++);
        r.physics.step(r.scene, 0.02);
    }
    state.counters["colliders"] = count;
    state.counters["triggers"] = count / 5;
    state.counters["contacts"] = static_cast<double>(r.physics.contactCount());
}
// Second argument 0: constant density (the level grows with its colliders); 40: all of them
// crowded on one 40 x 40 m floor.
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"colliders", "floor"})
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({2000, 40})
    ->Unit(benchmark::kMicrosecond);

// The same step when something was re-parented since the last one (a coin picked up), so the
// collider lists are rebuilt.
void BM_PhysicsStepAfterReparent(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Level level(count);
    Runtime& r = level.runtime;
    GameObject* coin = r.scene.find("Coin");
    GameObject* carrier = level.walkers.front();
    bool carried = false;
    long step = 0;
    for (auto _ : state) {
        coin->setParent(carried ? nullptr : carrier);
        carried = !carried;
        level.walk(step++);
        r.physics.step(r.scene, 0.02);
    }
    state.counters["colliders"] = count;
}
BENCHMARK(BM_PhysicsStepAfterReparent)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// What resting coins cost a step: `coins` coins lying on a 20 x 20 m floor among a few trigger
// zones, the player's hand walking among them; second argument 1 lets them sleep, 0 keeps
// them awake (every one moved and queried in every step, as before bodies slept).
void BM_RestingCoins(benchmark::State& state) {
    Runtime runtime{[] {
        RuntimeOptions o;
        o.echoLog = false;
        return o;
    }()};
    Scene& scene = runtime.scene;
    runtime.physics.allowSleep = state.range(1) != 0;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(0, 20);
    for (int i = 0; i < 20; ++i) {
        GameObject& zone = scene.createObject("Zone");
        zone.transform().setPosition({across(rng), 0.5f, across(rng)});
        auto& box = zone.addComponent<BoxCollider>();
        box.size = {2, 1, 2};
        box.isTrigger = true;
    }
    for (long i = 0; i < state.range(0); ++i) {
        GameObject& coin = scene.createObject("Coin");
        coin.transform().setPosition({across(rng), 0.075f, across(rng)});
        coin.addComponent<BoxCollider>().size = {0.42f, 0.15f, 0.42f};
        coin.addComponent<Rigidbody>();
    }
    GameObject& hand = scene.createObject("Hand");
    hand.addComponent<CharacterBody>();
    auto& reach = hand.addComponent<BoxCollider>();
    reach.isTrigger = true;
    hand.setTag("Player");
    long step = 0;
    auto walk = [&] {  // a slow circle through the middle of the floor
        const float a = 0.01f * static_cast<float>(step++);
        hand.transform().setPosition({10 + 6 * std::cos(a), 0.5f, 10 + 6 * std::sin(a)});
        runtime.physics.step(scene, 0.02);
    };
    for (int i = 0; i < 100; ++i) walk();  // landed and, if they may, asleep
    for (auto _ : state) walk();
    state.counters["coins"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RestingCoins)
    ->ArgNames({"coins", "sleep"})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
