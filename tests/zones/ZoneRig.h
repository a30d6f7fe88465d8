#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/resources/SceneLoader.h"
#include "platform/ui/WorldLabel.h"
#include "progress/LevelData.h"
#include "shell/M_Main.h"
#include "shell/PrefebNeed.h"
#include "shell/UI_Manager.h"
#include "support/QuietRuntime.h"
#include "zones/TriggerCheck.h"

namespace zones_test {

// One frame holds exactly one physics tick here.
inline constexpr double kTick = 0.02;

using Stored = std::map<std::string, int>;

// A zone of the shipped template with the kind's component; the level label shown unless the
// kind never writes one.
inline nlohmann::json zone(const nlohmann::json& kind, bool levelLabel = true) {
    nlohmann::json z = {{"template", "templates/zones/Zone"},
                        {"name", "Zone"},
                        {"components", nlohmann::json::array({kind})}};
    if (levelLabel) z["overrides"] = {{"Level", {{"active", true}}}};
    return z;
}

// A spot: the thing sold at child 0, the zone at child 1, 6 apart along x so no two touch.
inline nlohmann::json spot(const std::string& name, int slot, nlohmann::json sold,
                           nlohmann::json zoneObject) {
    return {{"name", name},
            {"position", {6 * slot, 0, 0}},
            {"children", nlohmann::json::array({std::move(sold), std::move(zoneObject)})}};
}

inline nlohmann::json hidden(const std::string& name) {
    return {{"name", name}, {"active", false}};
}

// A carrier: root / Model / Hand, the hand volume tagged "Player" as every carrier's is; the
// player's root carries its body, what a zone counts.
inline nlohmann::json carrier(const std::string& name, bool player, const nlohmann::json& at) {
    nlohmann::json root = {
        {"name", name},
        {"position", at},
        {"components", nlohmann::json::array({{{"type", "CharacterBody"}}})},
        {"children",
         {{{"name", "Model"},
           {"children",
            {{{"name", "Hand"},
              {"tag", "Player"},
              {"position", {0, 1, 0}},
              {"components",
               {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.3, 0.3, 0.3}}}}}}}}},
          {{"name", "CameraRig"}, {"position", {0, 14, -9.5}}}}}};
    if (player) {
        root["components"].push_back({{"type", "PlayerMove"}});
        root["components"].push_back({{"type", "CylinderCollider"},
                                      {"center", {0, 0.9, 0}},
                                      {"radius", 0.4},
                                      {"height", 1.8}});
    }
    return root;
}

// Every kind on one small level, with small prices, the level's groups, a bin and an object
// with nothing but a tip. Far from the
// zones stand the player, a worker and a crate (untagged, on a moving body).
inline nlohmann::json levelFile() {
    using nlohmann::json;
    json children = json::array();
    children.push_back(carrier("Player", true, {0, 0, -20}));
    children.push_back(carrier("Worker", false, {10, 0, -20}));
    children.push_back(
        {{"name", "Crate"},
         {"position", {20, 0, -20}},
         {"components",
          {{{"type", "CharacterBody"}}, {{"type", "BoxCollider"}, {"center", {0, 0.5, 0}}}}}});
    for (const char* group : {"StartCoin", "HideBuild", "LockObj", "PutPos", "CarTables"})
        children.push_back({{"name", group}});
    children.push_back({{"name", "LockTable"},
                        {"active", false},
                        {"children", {{{"name", "Tables"}}, {{"name", "TableGuide"}}}}});
    children.push_back(
        {{"name", "Trees"},
         {"children",
          {{{"name", "TreeRow"}, {"children", {{{"name", "TreeGuide"}}}}}, hidden("LockTree")}}});

    int slot = 0;
    children.push_back(spot(
        "Juicer0", slot++, hidden("Juicer"),
        zone({{"type", "CheckBuild"}, {"buildNum", 0}, {"nextCheckBuild", "Level/Juicer1/Zone"}})));
    children.push_back(
        spot("Juicer1", slot++, hidden("Juicer"), zone({{"type", "CheckBuild"}, {"buildNum", 1}})));
    for (int t = 0; t < 3; ++t) {
        const std::string name = "Table" + std::to_string(t);
        json s = spot(
            name, slot++, hidden("Table"),
            zone(
                {{"type", "CheckTable"}, {"num", t}, {"hideObj", "Level/" + name + "/Placeholder"}},
                false));
        s["children"].push_back({{"name", "Placeholder"}});
        children.push_back(s);
    }
    children.push_back(
        spot("Cars", slot++,
             {{"name", "Cars"}, {"children", {hidden("Car0"), hidden("Car1"), hidden("Car2")}}},
             zone({{"type", "CheckCar"}})));
    children.push_back(
        spot("WorkerSpot", slot++, hidden("Helper"), zone({{"type", "CheckWorker"}})));
    children.push_back(
        spot("WaiterSpot", slot++, hidden("Helper"), zone({{"type", "CheckWaiter"}})));
    json shoe = zone({{"type", "CheckShoe"}});
    shoe["children"] = {{{"name", "Shoe"}}};
    children.push_back(spot("ShoeSpot", slot++, {{"name", "Stand"}}, shoe));
    json exit = spot(
        "Exit", slot++,
        {{"name", "Door"},
         {"children", {{{"name", "WingL"}}, {{"name", "WingR"}}, {{"name", "Bar"}}}}},
        zone({{"type", "CheckNextLevel"}, {"door", "Level/Exit/Door"}, {"cvs", "Level/Exit/Sign"}},
             false));
    exit["children"].push_back({{"name", "Sign"}});
    children.push_back(exit);
    const json tips = {{"type", "TriggerTips"}, {"tipsPF", {{"template", "templates/zones/Tips"}}}};
    children.push_back({{"name", "Bin"},
                        {"position", {6 * slot++, 0, 0}},
                        {"components", {{{"type", "Trash"}}, tips}}});
    children.push_back(
        {{"name", "Bare"}, {"position", {6 * slot++, 0, 0}}, {"components", {tips}}});

    const json data = {{"type", "LevelData"},      {"coinNum", 30},
                       {"nextLevelNeed", 5},       {"tableNeedCoin", {30, 4, 5, 6, 7}},
                       {"bulidNeedCoin", {3, 4}},  {"bulidNeedCoin_2", {2}},
                       {"carNeedCoin", {2, 3, 4}}, {"workerNeedCoin", {2, 3}},
                       {"waiterNeedCoin", {2}},    {"shoeNeedCoin", {2, 3}}};
    const json process = {{"type", "LevelProcess"},         {"startCoin", "Level/StartCoin"},
                          {"lockObj", "Level/LockObj"},     {"lockTable", "Level/LockTable"},
                          {"hideBuild", "Level/HideBuild"}, {"lockTree", "Level/Trees/LockTree"},
                          {"putPos", "Level/PutPos"},       {"lockTables", {"Level/CarTables"}}};
    return {{"objects",
             {{{"name", "Level"}, {"components", {data, process}}, {"children", children}}}}};
}

// The level above after a start of the game with `stored` in the save: the bootstrap's shared
// instances, the coin template and an end screen, the level's start-up, and the zones' own
// start-up a frame later.
struct ZoneRig {
    mutable platform::Runtime r{testsupport::quiet()};
    platform::GameObject* level = nullptr;

    // On level 2 unless `stored` says otherwise: every kind is on sale there.
    explicit ZoneRig(const Stored& stored) {
        app::registerAllComponents();
        r.prefs().setInt("Level", 2);
        for (const auto& [key, value] : stored) r.prefs().setInt(key, value);
        bootstrap();
        platform::SceneLoader loader(
            "zones.json", [this](const std::string& name) -> const platform::GameObject& {
                return r.resources.loadTemplate(name);
            });
        auto roots = loader.load(levelFile());
        level = &r.scene.adopt(std::move(roots.front()));
        level->getComponent<progress::LevelData>()->Init();
        r.frames(2, kTick);
    }

    void bootstrap() {
        platform::GameObject& main = r.scene.createObject("Main");
        auto& prefabs = main.addComponent<shell::PrefebNeed>();
        prefabs.coinPF = platform::Ref<platform::GameObject>::fromId(
            r.resources.loadTemplate("templates/Coin").id());
        main.addComponent<shell::M_Main>().prefebNeed = &prefabs;
        platform::GameObject& display = r.scene.createObject("Display");
        auto& ui = display.addComponent<shell::UI_Manager>();
        platform::GameObject& end = r.scene.createObject("EndUI", &display);
        end.setActive(false);
        ui.endUI = &end;
        shell::M_Main::ui = &ui;
    }

    platform::GameObject& at(const std::string& path) const {
        platform::GameObject* o = level->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T = zones::TriggerCheck>
    T& zoneOf(const std::string& spotName) const {
        return *at(spotName + "/Zone").getComponent<T>();
    }
    std::string price(const std::string& spotName) const { return label(spotName + "/Zone/Price"); }
    std::string levelLabel(const std::string& spotName) const {
        return label(spotName + "/Zone/Level");
    }
    std::string label(const std::string& holder) const {
        return at(holder).child(0)->getComponent<platform::WorldLabel>()->text;
    }

    // Puts a carrier on a spot's zone centre (nullptr: far away from every zone).
    void standOn(const std::string& carrierName, const char* spotName) {
        platform::GameObject& c = at(carrierName);
        const glm::vec3 to = spotName ? at(std::string(spotName) + "/Zone").transform().position()
                                      : glm::vec3(0, 0, -20);
        c.transform().setPosition(to);
    }
    void standOn(const char* spotName) { standOn("Player", spotName); }
    // The player steps onto a zone: the contact begins in one tick and persists from the next,
    // the first persisting contact, from which the waits count.
    void stepIn(const char* spotName) {
        standOn(spotName);
        ticks(2);
    }

    int stored(const std::string& key) const { return r.prefs().getInt(key, -99); }
    int coins() const { return stored("Coin"); }

    // Ticks until the wallet changes, at most `limit`; the count, or -1 when it never did.
    int ticksToNextCoin(int limit = 100) {
        const int before = coins();
        for (int n = 1; n <= limit; ++n) {
            r.frame(kTick);
            if (coins() != before) return n;
        }
        return -1;
    }
    void ticks(int n) { r.frames(n, kTick); }
};

}  // namespace zones_test
