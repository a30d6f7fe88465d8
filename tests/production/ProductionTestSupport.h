#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/resources/SceneLoader.h"
#include "production/Item.h"
#include "production/PlayerHand.h"
#include "production/SpawnFin.h"
#include "production/SpawnType.h"
#include "shell/M_Main.h"
#include "support/FixtureScene.h"
#include "support/GameItems.h"
#include "support/QuietRuntime.h"

namespace production_test {

// One physics tick per frame, so "ticks" and "frames" are the same in these tests.
inline constexpr double kTick = 0.02;

// Stations.json: three carriers far from everything (roots "Player", "Worker", "Waiter", each
// root / Model / Hand with the stack), a tree spot at (0, 0, 40), juicer 0's installation at
// the origin (orange juice, fed by its tray) and the bin at (40, 0, 0), all from the game's own
// templates. The store is in memory; juicer levels are set per test.
struct Stations : testsupport::FixtureScene {
    explicit Stations(int juicer0Level = 1) {
        r.prefs().setInt("buildLevel0", juicer0Level);
        load("production/Stations.json");
    }

    production::SpawnFin& juicer() const {
        return component<production::SpawnFin>("Installation/Juicer");
    }
    production::PlayerHand& hand(const std::string& carrier) const {
        return component<production::PlayerHand>(carrier + "/Model/Hand");
    }
    // Stands a carrier with its root at a world position.
    void place(const std::string& carrier, const glm::vec3& at) {
        object(carrier).transform().setPosition(at);
    }
    void sendAway(const std::string& carrier) { place(carrier, {-40.f, 0.f, -40.f}); }

    // A loose item of `kind`: a ripe raw fruit, or a ready juice.
    platform::GameObject& item(production::SpawnType kind, bool juice = false) {
        return testsupport::makeItem(r, kind, juice);
    }
    // Puts items straight on a carrier's pile, bottom first.
    void carry(const std::string& carrier, std::initializer_list<platform::GameObject*> items) {
        for (platform::GameObject* o : items) hand(carrier).GetItem(o);
    }
};

inline bool isFruit(const platform::GameObject& o, production::SpawnType kind) {
    return production::Item::isFruit(o, static_cast<int>(kind));
}

}  // namespace production_test
