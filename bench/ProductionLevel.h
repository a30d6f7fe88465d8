#pragma once

// Level 3 in full production, for the benchmarks: both juicers built to level 3 (16 cups each)
// with full trays, every tree spot of the car's orchard growing, and three carriers walking
// their rounds: the player between an orange tree and juicer 0's tray, a worker between a
// tomato plant and juicer 1's tray, a waiter between the two juicers and the bin.

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/physics/CharacterBody.h"
#include "production/PutDowm.h"
#include "production/SpawnFin.h"
#include "production/SpawnType.h"

namespace benchsupport {

// A carrier root walked by hand along waypoints (a kinematic walk, as staff are moved), resting
// a while at each.
struct Round {
    platform::Ref<platform::GameObject> root;
    std::vector<glm::vec3> points;
    int restTicks = 0;
    std::size_t next = 0;
    int resting = 0;

    void step(float speed) {
        platform::GameObject* o = root.get();
        if (!o || points.empty()) return;
        if (resting > 0) {
            --resting;
            return;
        }
        platform::Transform& t = o->transform();
        const glm::vec3 to = points[next] - t.position();
        const float d = glm::length(to);
        if (d <= speed) {
            t.setPosition(points[next]);
            next = (next + 1) % points.size();
            resting = restTicks;
            return;
        }
        t.setPosition(t.position() + to / d * speed);
    }
};

class ProductionLevel {
  public:
    static constexpr float kWalkPerTick = 0.08f;

    explicit ProductionLevel(const platform::RuntimeOptions& options) : r(options) {
        app::registerAllComponents();
        for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{{"Level", 3},
                                                                                 {"buildLevel0", 3},
                                                                                 {"buildLevel1", 3},
                                                                                 {"table0", 1},
                                                                                 {"carLevel", 1},
                                                                                 {"firstCoin", 2},
                                                                                 {"newGuide", 1}})
            r.prefs().setInt(key, value);
        level_ = &r.scene.instantiate(r.resources.loadTemplate("levels/Level3"));
        for (const char* on : {"JuicerArea0/Installation", "LockObj",
                               "LockObj/JuicerArea1/Installation", "Trees/CarTrees"})
            level_->find(on)->setActive(true);
        level_->find("Trees/LockTree")->setActive(false);
        trays_ = {
            level_->find("JuicerArea0/Installation/Tray")->getComponent<production::PutDowm>(),
            level_->find("LockObj/JuicerArea1/Installation/Tray")
                ->getComponent<production::PutDowm>()};

        platform::GameObject& player = *level_->find("Player");
        const platform::GameObject& model = *player.child(0);
        rounds_.push_back({player, {{-6.7f, 0, 14.8f}, {4, 0, 12.f}}, 90});
        rounds_.push_back({staff("Worker", model), {{-2.3f, 0, 14.8f}, {-4, 0, 12.f}}, 90});
        rounds_.push_back(
            {staff("Waiter", model), {{4, 0, 4.8f}, {-4, 0, 4.8f}, {0, 0, 8.6f}}, 120});

        // Both juicers start full: sixteen fruits each go through the cut sequence at once.
        for (production::PutDowm* tray : trays_)
            while (!tray->spawnFin->enough()) tray->spawnFin->Spawn(&fruit(*tray, nullptr), {});
    }

    // Runs frames without drawing until the juicers have settled into their steady state.
    void warmUp(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) frame();
    }

    // Items in the two juicers, in process or ready.
    int inJuicers() const {
        int n = 0;
        for (const production::PutDowm* tray : trays_) n += tray->spawnFin->spawnNum;
        return n;
    }

    // Live item objects: on trees, trays, in juicers and piles.
    int items() const {
        int n = 0;
        r.scene.visit([&](platform::GameObject& o) {
            n += o.name() == "wait" || o.name() == "finish" || o.name() == "tomato" ||
                 o.name() == "oriange";
        });
        return n;
    }

    // One frame at the phone's 60 Hz; every physics tick the trays are topped up (deliveries)
    // and the carriers take a step.
    void frame() {
        const long long before = r.time.fixedStepCount;
        r.frame(1.0 / 60);
        for (long long t = before; t < r.time.fixedStepCount; ++t) {
            for (production::PutDowm* tray : trays_) topUp(*tray);
            for (Round& round : rounds_) round.step(kWalkPerTick);
        }
    }

    platform::Runtime r;

  private:
    // A staff carrier: a root of that name with a copy of the player's model, hand and all.
    platform::GameObject& staff(const char* name, const platform::GameObject& model) {
        platform::GameObject& root = r.scene.createObject(name, level_);
        root.addComponent<platform::CharacterBody>();
        r.scene.instantiate(model, &root);
        return root;
    }

    // A ripe fruit of the tray's kind, under `parent`.
    platform::GameObject& fruit(const production::PutDowm& tray, platform::GameObject* parent) {
        platform::GameObject& o =
            r.scene.instantiate(r.resources.loadTemplate("templates/production/Item"), parent);
        o.child(tray.finType)->setActive(true);
        o.setName(std::string(
            production::spawnTypeName(static_cast<production::SpawnType>(tray.finType))));
        return o;
    }

    void topUp(production::PutDowm& tray) {
        if (tray.count >= production::PutDowm::maxCount) return;
        fruit(tray, tray.gameObject().child(tray.count));
        ++tray.count;
    }

    platform::GameObject* level_ = nullptr;
    std::vector<production::PutDowm*> trays_;
    std::vector<Round> rounds_;
};

}  // namespace benchsupport
