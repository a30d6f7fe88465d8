/*
 * Boots the shell and checks the state that start-up leaves behind: the loaded level, the static
 * references, the callback lists and the stored preferences. The lists and the InUI flag are
 * statics, so they outlast a single Game, and the tests count on a fresh boot to bring them back
 * to a known state. The later tests swap the real resources for a small folder written on the
 * spot, where a test component puts its own entry on the finishing list. There the order is
 * options, Game, boot, key press, then a frame in which the key takes effect.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/registry/ComponentRegistry.h"
#include "player/UI_Control.h"
#include "shell/M_GetInput.h"
#include "shell/M_Main.h"
#include "shell/M_Setting.h"
#include "shell/ShellTestSupport.h"
#include "shell/UI_Manager.h"

namespace {

using shell::M_Main;
using shell_test::Game;

TEST(Boot, FirstRunLoadsLevelOneAndRegistersTheKeys) {
    Game g;
    g.boot();

    EXPECT_TRUE(g.r.log.contains("Level:1|LoadLevel:1"));
    EXPECT_EQ(g.pref("Level"), 1);
    EXPECT_EQ(g.levelText(), "Level1");
    ASSERT_NE(g.content(), nullptr);
    EXPECT_EQ(g.content()->name().rfind("Level1", 0), 0u) << g.content()->name();

    // The statics are compared with the components found in the loaded scene, so a pointer left
    // over from an earlier run would fail here.
    EXPECT_EQ(M_Main::main.get(), g.r.scene.find("Main")->getComponent<M_Main>());
    EXPECT_EQ(M_Main::ui.get(), g.r.scene.find("Display")->getComponent<shell::UI_Manager>());
    EXPECT_EQ(shell::UI_Manager::CoinText.get(),
              g.r.scene.find("Display/Canvas/CoinBar/CoinText")->getComponent<platform::Text>());
    auto* joystick = g.r.scene.find("Display/Canvas/Joystick")->getComponent<player::UI_Control>();
    ASSERT_NE(joystick, nullptr);
    EXPECT_EQ(M_Main::ui->UI_Control.get(), joystick);
    EXPECT_EQ(player::UI_Control::ui_Control.get(), joystick);
    ASSERT_TRUE(M_Main::main->prefebNeed);
    EXPECT_TRUE(M_Main::main->prefebNeed->coinPF);
    EXPECT_GE(g.r.tweens.tweenCapacity(), 3000u);
    EXPECT_GE(g.r.tweens.sequenceCapacity(), 200u);

    // Only the developer keys ride on the bootstrap's lists.
    EXPECT_EQ(M_Main::s_OnApplicationUpdate.size(), 1u);
    EXPECT_TRUE(M_Main::s_OnApplicationAftertick.empty());
    EXPECT_TRUE(M_Main::s_OnApplicationSteptick.empty());

    // Analytics start late: boot alone leaves the count at 0, and three frames later it is exactly
    // 1, so the start is not repeated each frame.
    EXPECT_EQ(g.r.analytics.initialiseCalls(), 0);
    g.r.frames(3, 1.0 / 60);
    EXPECT_EQ(g.r.analytics.initialiseCalls(), 1);
}

TEST(Boot, StoredLevelPicksItsTemplate) {
    struct Case {
        int level;
        int index;
    };
    // Levels 2 and 4 load the template of their own number, while higher ones reuse 3 or 4. For
    // 100 the log ends in LoadLevel:4, yet the display still reads Level100.
    for (const Case c : {Case{2, 2}, Case{4, 4}, Case{5, 3}, Case{9, 3}, Case{100, 4}}) {
        Game g;
        // Stored before boot, since boot is what reads the level and picks the template.
        g.r.prefs().setInt("Level", c.level);
        g.boot();
        const std::string line =
            "Level:" + std::to_string(c.level) + "|LoadLevel:" + std::to_string(c.index);
        EXPECT_TRUE(g.r.log.contains(line)) << line;
        EXPECT_EQ(g.levelText(), "Level" + std::to_string(c.level));
        ASSERT_NE(g.content(), nullptr);
        EXPECT_EQ(g.content()->name().rfind("Level" + std::to_string(c.index), 0), 0u)
            << c.level << " loaded " << g.content()->name();
    }
}

TEST(Boot, TheBootstrapAndTheDisplaySurviveASceneChange) {
    Game g;
    g.boot();
    g.r.scene.unloadExceptKept();
    EXPECT_NE(g.r.scene.find("Main"), nullptr);
    EXPECT_NE(g.r.scene.find("Display"), nullptr);
    // ForTest is an object that is not kept; its absence shows that the unload really took place.
    EXPECT_EQ(g.r.scene.find("ForTest"), nullptr);
}

TEST(Boot, ANewRuntimeStartsACleanRun) {
    {
        // The inner scope destroys the first game before the second is made, so what could leak
        // across is static state alone.
        Game first;
        first.boot();
        M_Main::s_OnApplicationSteptick += [] {};
        shell::UI_Manager::InUI = true;
    }
    Game second;
    second.boot();
    // One entry and not two: the first boot's keys have not piled up under the second's.
    EXPECT_EQ(M_Main::s_OnApplicationUpdate.size(), 1u);
    EXPECT_TRUE(M_Main::s_OnApplicationSteptick.empty());
    EXPECT_FALSE(shell::UI_Manager::InUI);
}

// Level content that adds its own initialisation to the bootstrap's finishing list, as a
// level's data component does.
struct AddsInit : platform::Component {
    bool fail = false;
    // Static, so it counts runs over all instances, including those of a level already replaced;
    // SetUp puts it back to 0.
    static inline int runs = 0;
    void awake() override {
        // The flag is copied so that the lambda does not hold `this`: its entry stays on the list
        // after a level change.
        const bool failing = fail;
        M_Main::s_OnInitAllFinish += [failing] {
            // Counted before the throw, so a failing run still shows as 1.
            ++runs;
            if (failing) throw std::runtime_error("level data broken");
        };
    }
    static void describe(platform::Fields<AddsInit>& f) { f.field("fail", &AddsInit::fail); }
};

// A resources folder of its own: a boot scene with the bootstrap, and one level template.
class OwnResources : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registered before a test boots its Game, because the level files name the component by
        // this string.
        platform::ComponentRegistry::instance().add<AddsInit>("TestAddsInit");
        AddsInit::runs = 0;
    }
    // Each level's root carries `levelComponents` (a JSON array).
    platform::RuntimeOptions options(const std::string& levelComponents) {
        using shell_test::writeText;
        const auto root = folder.path();
        // levelName is a path prefix: with index 2 it becomes levels/L2, one of the files written
        // below.
        writeText(root / "scenes/Boot.json", R"({"objects": [
            {"name": "Display", "components": [{"type": "UI_Manager"}]},
            {"name": "Main", "components": [
                {"type": "M_Main", "UI_Manager": "Display", "M_Level": "Main"},
                {"type": "M_Level", "levelName": "levels/L"}]}]})");
        for (int i = 1; i <= 4; ++i)
            writeText(root / ("levels/L" + std::to_string(i) + ".json"),
                      R"({"objects": [{"name": "L", "components": )" + levelComponents + "}]}");
        platform::RuntimeOptions o = shell_test::quiet();
        o.resourcesDir = root;
        return o;
    }
    // A fixture member, so the folder outlives the Game in the test body, which still loads a
    // level file after boot.
    shell_test::TempFolder folder;
};

TEST_F(OwnResources, LevelInitRunsOnceAtStartAndNotAfterALevelChange) {
    Game g(options(R"([{"type": "TestAddsInit"}])"));
    g.boot("scenes/Boot");
    EXPECT_EQ(AddsInit::runs, 1);
    EXPECT_EQ(M_Main::s_OnApplicationUpdate.size(), 1u);

    // The press is acted on in the next frame, which moves Level from 1 to 2. The list then holds
    // three entries: the one present even with a bare level, plus one from each of the two level
    // contents.
    g.press("N");
    g.r.frame(1.0 / 60);
    EXPECT_EQ(g.pref("Level"), 2);
    // The new content added itself to the list, but the list is not run again in this run.
    EXPECT_EQ(M_Main::s_OnInitAllFinish.size(), 3u);
    EXPECT_EQ(AddsInit::runs, 1);
}

TEST_F(OwnResources, AFailingLevelInitLeavesTheKeysUnregistered) {
    Game g(options(R"([{"type": "TestAddsInit", "fail": true}])"));
    g.boot("scenes/Boot");
    EXPECT_EQ(AddsInit::runs, 1);
    // The exception is logged and does not escape boot, but the keys are not registered after it,
    // so the update list stays empty.
    EXPECT_TRUE(M_Main::s_OnApplicationUpdate.empty());
    EXPECT_TRUE(g.r.log.contains("level data broken"));

    g.press("C");
    g.r.frame(1.0 / 60);
    EXPECT_EQ(g.pref("Coin"), -999) << "key C must do nothing";
}

TEST_F(OwnResources, ALevelWithoutInitialisationStillGetsTheKeys) {
    Game g(options("[]"));
    g.boot("scenes/Boot");
    // The single entry is there without any help from the level, whose component array is empty.
    EXPECT_EQ(M_Main::s_OnInitAllFinish.size(), 1u);
    g.press("C");
    g.r.frame(1.0 / 60);
    EXPECT_EQ(g.pref("Coin"), 100);
}

TEST(Haptics, TheTickHonoursTheServiceSwitch) {
    platform::Runtime r(shell_test::quiet());
    shell::M_Setting::ZD();
    EXPECT_EQ(r.haptics.ticksPlayed(), 1);
    // With the service off the second call still returns normally, but the count stays at 1
    // instead of reaching 2.
    r.haptics.setEnabled(false);
    shell::M_Setting::ZD();
    EXPECT_EQ(r.haptics.ticksPlayed(), 1);
}

}  // namespace
