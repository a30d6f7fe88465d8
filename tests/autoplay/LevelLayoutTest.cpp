#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "autoplay/NavGrid.h"
#include "autoplay/Plan.h"
#include "autoplay/View.h"
#include "platform/Runtime.h"
#include "support/BuiltSave.h"
#include "support/TempFolder.h"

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

// Feet anywhere on a tree's grass, facing the tree, the hand touches it: a spot that grows one
// kind must not leave half its grass dead. Level 1 only so far: on level 2 the centred trees
// slow the careless bot past its bound, which is still to be looked into.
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

INSTANTIATE_TEST_SUITE_P(Levels, TreeReach, ::testing::Values(1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Levels, LevelLayout, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace autoplay_test
