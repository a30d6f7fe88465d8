#include <gtest/gtest.h>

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
    EXPECT_GE(level.view.trees.size(), 8u);
    ASSERT_TRUE(level.view.bin);
    faults += level.reach(*level.view.bin, "bin");
    EXPECT_EQ(faults, "");
    EXPECT_EQ(level.view.tables.size(),
              testsupport::levelData(GetParam()).at("tableNeedCoin").size());
    EXPECT_EQ(level.view.juicers.size(), 2u);
}

// On a fresh start the coin pile and the first zones can be walked to. Once the first table,
// both juicers and a car are bought nearly every zone is on show: each can be walked to, and
// no two touch, so standing on one never pays into another.
TEST_P(LevelLayout, ItsZonesCanBeReachedAndNeverTouch) {
    testsupport::TempFolder fresh, opened;
    const Started start(fresh);
    ASSERT_TRUE(start.view.startCoins);
    std::string faults = start.reach(*start.view.startCoins, "the coin pile");
    for (const auto& z : start.view.zones)
        faults += start.reach(z, autoplay::purchaseName(z) + " zone");
    {
        platform::RuntimeOptions o;
        o.dataDir = opened.path();
        o.echoLog = false;
        platform::Runtime r(o);
        for (const char* key : {"table0", "buildLevel0", "buildLevel1", "carLevel", "newGuide"})
            r.prefs().setInt(key, 1);
        r.prefs().setInt("Level", GetParam());
        r.prefs().setInt("firstCoin", 2);
        r.prefs().save();
    }
    const Started level(opened);
    const auto& zones = level.view.zones;
    EXPECT_GE(zones.size(), 7u);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        faults += level.reach(zones[i], autoplay::purchaseName(zones[i]) + " zone");
        for (std::size_t j = i + 1; j < zones.size(); ++j)
            if (platform::overlaps(zones[i].trigger, zones[j].trigger))
                faults += autoplay::purchaseName(zones[i]) + " and " +
                          autoplay::purchaseName(zones[j]) + " zones touch\n";
    }
    EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLayout, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace autoplay_test
