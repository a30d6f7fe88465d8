#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "autoplay/NavGrid.h"
#include "autoplay/Plan.h"
#include "autoplay/View.h"
#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "support/BuiltSave.h"
#include "support/TempFolder.h"
#include "zones/TriggerCheck.h"

namespace autoplay_test {
namespace {

// A level as the game starts it on the save in `dir`, a second on.
struct Started {
    std::unique_ptr<app::Session> session;
    autoplay::View view;
    autoplay::NavGrid grid;

    explicit Started(const testsupport::TempFolder& dir) {
        app::Options o;
        o.headless = true;
        o.fps = 50;
        o.dataDir = dir.path().string();
        session = std::make_unique<app::Session>(o, std::make_unique<app::HeadlessFrontEnd>(o.fps));
        session->runtime().log.setEchoToStderr(false);
        for (int i = 0; i < 50; ++i) session->step();
        autoplay::Eyes eyes;
        view = eyes.look(session->runtime());
        const auto* level = platform::ObjectTable::findAs<platform::GameObject>(view.levelObject);
        if (level) grid.build(*level, {view.player, view.player});
    }

    // "" when the player can walk from the start to where its hand reaches `p`.
    std::string reach(const autoplay::Place& p, const std::string& what) const {
        if (grid.path({view.player.x, view.player.z}, p.trigger, {})) return "";
        const auto* o = platform::ObjectTable::findAs<platform::GameObject>(p.object);
        return what + " " + (o ? o->path() : "?") + " cannot be reached on foot\n";
    }
};

class LevelLayout : public ::testing::TestWithParam<int> {};

// With everything bought every station stands where the player can walk to it.
TEST_P(LevelLayout, EveryStationOfTheBuiltLevelCanBeReachedOnFoot) {
    testsupport::TempFolder dir;
    testsupport::writeBuiltSave(dir.path(), GetParam(), 0);
    const Started level(dir);
    ASSERT_TRUE(level.view.playing);
    ASSERT_FALSE(level.grid.empty());
    std::string faults;
    for (const auto& p : level.view.trees) faults += level.reach(p, "tree");
    for (const auto& p : level.view.trays) faults += level.reach(p, "tray");
    for (const auto& p : level.view.juicers) faults += level.reach(p, "juicer");
    for (const auto& p : level.view.tables) faults += level.reach(p, "table");
    ASSERT_TRUE(level.view.bin);
    faults += level.reach(*level.view.bin, "bin");
    EXPECT_EQ(faults, "");
    // Everything the price lists sell is there: the fifth table comes with the first car.
    const auto data = testsupport::levelData(GetParam());
    EXPECT_EQ(level.view.tables.size(), data.at("carNeedCoin").empty() ? 4u : 5u);
    EXPECT_EQ(level.view.juicers.size(), data.at("bulidNeedCoin_2").empty() ? 1u : 2u);
    EXPECT_GE(level.view.trees.size(), 5u);
}

// On a fresh start the coin pile and the first zones can be walked to. Once the first table,
// both juicers and a car are bought nearly every zone is on show: each can be walked to, and
// no two touch, so standing on one never pays into another.
TEST_P(LevelLayout, ItsZonesCanBeReachedAndNeverTouch) {
    std::string faults;
    {
        testsupport::TempFolder fresh;
        testsupport::writeSave(fresh.path(), {{"Level", GetParam()}});
        const Started start(fresh);
        ASSERT_TRUE(start.view.startCoins);
        faults += start.reach(*start.view.startCoins, "the coin pile");
        for (const auto& z : start.view.zones)
            faults += start.reach(z, autoplay::purchaseName(z) + " zone");
    }
    testsupport::TempFolder opened;
    testsupport::writeSave(opened.path(), {{"Level", GetParam()},
                                           {"firstCoin", 2},
                                           {"newGuide", 1},
                                           {"table0", 1},
                                           {"buildLevel0", 1},
                                           {"buildLevel1", 1},
                                           {"carLevel", 1}});
    const Started level(opened);
    const auto& zones = level.view.zones;
    // Tables 1 and 4, the juicers, the helpers, the shoes and the exit, as the level sells them.
    EXPECT_GE(zones.size(), GetParam() == 1 ? 4u : 7u);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        faults += level.reach(zones[i], autoplay::purchaseName(zones[i]) + " zone");
        for (std::size_t j = i + 1; j < zones.size(); ++j)
            if (platform::overlaps(zones[i].trigger, zones[j].trigger))
                faults += autoplay::purchaseName(zones[i]) + " and " +
                          autoplay::purchaseName(zones[j]) + " zones touch\n";
    }
    EXPECT_EQ(faults, "");
}

// Where the player stands to use a station: before a juicer's counter, before a table on the
// walkway side, at a tree's near edge, on a tray.
struct ServicePoint {
    glm::vec2 at;
    std::string name;
};

std::string named(const char* what, glm::vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s (%.1f, %.1f)", what, p.x, p.y);
    return buf;
}

// `depth` picks the point's z from the station's volume.
template <class Places, class Depth>
std::vector<ServicePoint> servicePoints(const Places& places, const char* what, Depth depth) {
    std::vector<ServicePoint> out;
    for (const auto& p : places) {
        const glm::vec2 at(p.position.x, depth(p.trigger.bounds()));
        out.push_back({at, named(what, at)});
    }
    return out;
}

// A walk between two points as a person takes it: straight when the body fits all the way,
// else the shortest way round the solids; nothing when there is no way.
std::optional<std::vector<glm::vec2>> walk(const autoplay::NavGrid& grid, glm::vec2 a,
                                           glm::vec2 b) {
    if (grid.clear(a, b)) return std::vector<glm::vec2>{a, b};
    auto way = grid.path(a, platform::WorldShape::sphere({b.x, 0.9f, b.y}, 0.2f), {});
    if (!way) return std::nullopt;
    way->insert(way->begin(), a);
    way->push_back(b);
    return way;
}

float distanceToSquare(glm::vec2 a, glm::vec2 b, glm::vec2 lo, glm::vec2 hi) {
    float nearest = std::numeric_limits<float>::max();
    const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 0.05f));
    for (int i = 0; i <= steps; ++i) {
        const glm::vec2 p = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps));
        nearest = std::min(nearest, glm::distance(p, glm::clamp(p, lo, hi)));
    }
    return nearest;
}

// Whether the level sells what the zone offers (zones for what it does not sell close at
// the start and never show).
bool sold(const nlohmann::json& data, const zones::ZoneOffer& offer) {
    const auto has = [&](const char* list) { return !data.at(list).empty(); };
    switch (offer.kind) {
        case autoplay::ZoneKind::Table:
            return offer.index < static_cast<int>(data.at("tableNeedCoin").size()) &&
                   (offer.index < 4 || has("carNeedCoin"));
        case autoplay::ZoneKind::Juicer:
            return has(offer.index == 0 ? "bulidNeedCoin" : "bulidNeedCoin_2");
        case autoplay::ZoneKind::Car:
            return has("carNeedCoin");
        case autoplay::ZoneKind::Worker:
            return has("workerNeedCoin");
        case autoplay::ZoneKind::Waiter:
            return has("waiterNeedCoin");
        case autoplay::ZoneKind::Shoe:
            return has("shoeNeedCoin");
        case autoplay::ZoneKind::NextLevel:
            return true;
    }
    return true;
}

// The walkways are the walks of a round: start to coin pile, trees to trays, trays to juicers,
// juicers to tables, from table to table, tables back to the trees, and juicers and tables to
// the exit. No zone's square comes within reach of one (the hand is 1.1 wide, with a margin),
// so that crossing the level never spends by accident; a zone is walked to on purpose.
TEST_P(LevelLayout, WalkwaysBetweenStationsKeepClearOfZones) {
    constexpr float kClearance = 0.7f;
    testsupport::TempFolder freshDir, builtDir;
    testsupport::writeSave(freshDir.path(), {{"Level", GetParam()}});
    testsupport::writeBuiltSave(builtDir.path(), GetParam(), 0);
    const Started fresh(freshDir);
    const Started built(builtDir);
    ASSERT_TRUE(fresh.view.startCoins);
    ASSERT_TRUE(built.view.playing);

    // Every zone the level sells, shown yet or not, and the exit's square as a station.
    struct Square {
        glm::vec2 lo, hi;
        std::string name;
        bool exit;
    };
    std::vector<Square> squares;
    std::vector<ServicePoint> exits;
    const auto data = testsupport::levelData(GetParam());
    const auto* level = platform::ObjectTable::findAs<platform::GameObject>(fresh.view.levelObject);
    ASSERT_TRUE(level);
    std::vector<const platform::GameObject*> open{level};
    while (!open.empty()) {
        const platform::GameObject* o = open.back();
        open.pop_back();
        for (const auto& child : o->children()) open.push_back(child.get());
        const auto* zone = o->getComponent<zones::TriggerCheck>();
        if (!zone || !sold(data, zone->offer())) continue;
        const platform::Collider* trigger = o->getComponent<platform::Collider>();
        ASSERT_TRUE(trigger) << o->path();
        const platform::Bounds b = trigger->worldShape().bounds();
        const bool exit = zone->offer().kind == autoplay::ZoneKind::NextLevel;
        const Square sq{{b.min.x, b.min.z}, {b.max.x, b.max.z}, o->path(), exit};
        squares.push_back(sq);
        if (exit) exits.push_back({(sq.lo + sq.hi) * 0.5f, "the exit"});
    }
    ASSERT_FALSE(exits.empty());

    const auto& v = built.view;
    using platform::Bounds;
    const auto trees = servicePoints(v.trees, "tree", [](const Bounds& b) { return b.min.z; });
    const auto trays =
        servicePoints(v.trays, "tray", [](const Bounds& b) { return (b.min.z + b.max.z) * 0.5f; });
    const auto juicers =
        servicePoints(v.juicers, "juicer", [](const Bounds& b) { return b.min.z - 0.4f; });
    const auto tables =
        servicePoints(v.tables, "table", [](const Bounds& b) { return b.max.z + 0.4f; });
    const glm::vec2 start(fresh.view.player.x, fresh.view.player.z);
    const glm::vec2 pile(fresh.view.startCoins->position.x, fresh.view.startCoins->position.z);

    struct Walk {
        ServicePoint a, b;
    };
    std::vector<Walk> walks{{{start, "the start"}, {pile, "the coin pile"}}};
    const auto between = [&](const std::vector<ServicePoint>& from,
                             const std::vector<ServicePoint>& to) {
        for (const auto& a : from)
            for (const auto& b : to)
                if (a.at != b.at) walks.push_back({a, b});
    };
    between(trees, trays);
    between(trays, juicers);
    between(juicers, tables);
    between(tables, tables);
    between(tables, trees);
    between(juicers, exits);
    between(tables, exits);

    std::string faults;
    for (const Walk& w : walks) {
        const auto found = walk(built.grid, w.a.at, w.b.at);
        if (!found) {
            faults += "no way from " + w.a.name + " to " + w.b.name + "\n";
            continue;
        }
        const std::vector<glm::vec2>& way = *found;
        for (const Square& sq : squares) {
            if (sq.exit && (w.a.name == "the exit" || w.b.name == "the exit")) continue;
            for (std::size_t i = 0; i + 1 < way.size(); ++i)
                if (distanceToSquare(way[i], way[i + 1], sq.lo, sq.hi) < kClearance) {
                    faults +=
                        sq.name + " lies on the walk from " + w.a.name + " to " + w.b.name + "\n";
                    break;
                }
        }
    }
    EXPECT_EQ(faults, "");
}

// Feet anywhere on a tree's grass, facing the tree, the hand touches it: a spot that grows one
// kind must not leave half its grass dead.
class TreeReach : public ::testing::TestWithParam<int> {};

TEST_P(TreeReach, ATreeIsTouchedFromAnywhereOnItsGrass) {
    testsupport::TempFolder dir;
    testsupport::writeBuiltSave(dir.path(), GetParam(), 0);
    const Started level(dir);
    ASSERT_TRUE(level.view.playing);
    ASSERT_FALSE(level.view.trees.empty());
    std::string faults;
    for (const auto& tree : level.view.trees) {
        const auto* o = platform::ObjectTable::findAs<platform::GameObject>(tree.object);
        ASSERT_TRUE(o && o->parent());
        const platform::GameObject* grass = o->parent()->find("Edge");
        ASSERT_TRUE(grass);
        const glm::vec3 centre = grass->transform().position();
        const glm::vec3 radius = grass->transform().lossyScale() * 0.5f * 0.85f;
        for (int i = 0; i < 8; ++i) {
            const float a = glm::radians(45.f * static_cast<float>(i));
            const glm::vec3 feet =
                centre + glm::vec3(radius.x * std::sin(a), 0.f, radius.z * std::cos(a));
            const glm::vec3 facing =
                glm::normalize(glm::vec3(centre.x - feet.x, 0.f, centre.z - feet.z));
            // The player's hand: 0.4 ahead of the feet, 1.1 wide and 1.4 deep.
            const auto hand = platform::WorldShape::box(
                feet + 0.4f * facing + glm::vec3(0.f, 0.9f, 0.f),
                glm::angleAxis(std::atan2(facing.x, facing.z), glm::vec3(0.f, 1.f, 0.f)),
                {0.55f, 0.9f, 0.7f});
            bool touched = false;
            for (const auto& other : level.view.trees)
                touched = touched || platform::overlaps(hand, other.trigger);
            if (!touched)
                faults += o->path() + " is out of reach from its grass at " +
                          std::to_string(45 * i) + " degrees\n";
        }
    }
    EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(Levels, TreeReach, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Levels, LevelLayout, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace autoplay_test
