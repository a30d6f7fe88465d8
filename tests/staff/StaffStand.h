#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "customers/TableNeed.h"
#include "platform/Runtime.h"
#include "production/PlayerHand.h"
#include "production/PutDowm.h"
#include "production/SpawnFin.h"
#include "production/SpawnOri.h"
#include "staff/Waiter.h"
#include "staff/Worker.h"
#include "support/FixtureScene.h"
#include "support/GameItems.h"

namespace staff_test {

// Stand.json, laid out as the levels are: a row of three tree spots (both kinds) and an
// inactive group behind it, the tomato juicer (juicer 1, tray of kind 0) at x -4 and the
// orange juicer (juicer 0, tray of kind 1) at x 4, the bin between them, three tables, the
// waiter's points, the worker and the waiter, all from the game's own templates. Both juicers
// are built; the store is in memory.
struct Stand : testsupport::FixtureScene {
    Stand() {
        r.prefs().setInt("buildLevel0", 1);
        r.prefs().setInt("buildLevel1", 1);
        load("staff/Stand.json");
    }

    staff::Worker& worker() const { return component<staff::Worker>("WorkerArea/Worker"); }
    staff::Waiter& waiter() const { return component<staff::Waiter>("WaiterArea/Waiter"); }
    production::PlayerHand& hand(const std::string& who) const {
        return component<production::PlayerHand>(who + "/Model/Hand");
    }
    production::PlayerHand& workerHand() const { return hand("WorkerArea/Worker"); }
    production::PlayerHand& waiterHand() const { return hand("WaiterArea/Waiter"); }
    // The intake tray of fruit `kind`, and the juicer making juice `kind`.
    production::PutDowm& tray(int kind) const {
        return component<production::PutDowm>(area(kind) + "/Installation/Tray");
    }
    production::SpawnFin& juicerOf(int kind) const {
        return component<production::SpawnFin>(area(kind) + "/Installation/Juicer");
    }
    static std::string area(int kind) { return kind == 0 ? "TomatoArea" : "OrangeArea"; }
    customers::TableNeed& table(int k) const {
        return component<customers::TableNeed>("TableArea" + std::to_string(k) + "/Bought/Table");
    }
    glm::vec3 at(const std::string& path) const { return object(path).transform().position(); }

    platform::GameObject& item(production::SpawnType kind, bool juice = false) {
        return testsupport::makeItem(r, kind, juice);
    }
    void carry(production::PlayerHand& hand, std::initializer_list<platform::GameObject*> items) {
        for (platform::GameObject* o : items) hand.GetItem(o);
    }
    // Puts away the character not under test.
    void dismiss(const std::string& who) { object(who).setActive(false); }
};

}  // namespace staff_test
