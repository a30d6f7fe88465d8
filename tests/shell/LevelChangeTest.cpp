/*
 * Drives level changes through the whole booted game: by direct calls, by developer keys and by
 * the end screen's button. Each test checks three things that must agree after a change: the
 * stored values, the texts on the display and the level content cloned into the scene. Several
 * tests first plant values that differ from the defaults, so that a wipe or a kept value can be
 * seen. Tests that need a certain stored level set it before boot, because boot is when it is
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progress/LevelProcessProgress.h"
#include "progress/M_Coin.h"
#include "shell/M_Level.h"
#include "shell/M_Main.h"
#include "shell/ShellTestSupport.h"
#include "shell/UI_Manager.h"

namespace {

using progress::LevelProcessProgress;
using shell::M_Level;
using shell_test::Game;

constexpr double kFrame = 1.0 / 60;

// Keys other than the level number and the shoe level that hold anything but 0: after the
// wipe, only keys the new content created afresh, with their defaults, may exist.
std::vector<std::string> nonZeroProgress(platform::PrefsStore& prefs) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : prefs.entries())
        if (key != "Level" && key != "shoeLevel" && value != platform::PrefValue(0))
            keys.push_back(key);
    return keys;
}

TEST(LevelChange, NextLevelKeepsOnlyTheLevelAndTheShoes) {
    Game g;
    g.r.prefs().setInt("Level", 4);
    g.boot();
    progress::M_Coin::Coin = 250;
    LevelProcessProgress::shoeLevel = 2;
    LevelProcessProgress::carLevel = 1;
    LevelProcessProgress::nextLevelHasCost = 40;
    // Writing an element through the reference does not pass through tableList's own assignment,
    // so the list is assigned back to itself afterwards, as the plain values above are assigned.
    std::vector<int>& tables = LevelProcessProgress::tableList;
    tables[0] = 1;
    LevelProcessProgress::tableList = tables;
    g.r.haptics.setEnabled(false);
    g.r.frame(kFrame);
    // The Ref tests false once its object is destroyed, which lets the checks below follow the old
    // content without touching freed memory.
    platform::Ref<platform::GameObject> old = g.content();

    M_Level::NextLevel();

    EXPECT_EQ(g.pref("Level"), 5);
    // Level 5 has no file of its own: files 1 and 2 are used once, then 3 and 4 take turns, so 5
    // maps to 3 and 6 to 4.
    EXPECT_TRUE(g.r.log.contains("Level:5|LoadLevel:3"));
    EXPECT_EQ(g.levelText(), "Level5");
    EXPECT_EQ(g.pref("Coin"), 0);
    EXPECT_EQ(g.coinText(), "0");
    EXPECT_EQ(g.pref("shoeLevel"), 2);
    EXPECT_EQ(nonZeroProgress(g.r.prefs()), std::vector<std::string>{});
    EXPECT_EQ(LevelProcessProgress::carLevel, 0);
    EXPECT_EQ(LevelProcessProgress::tableList.get(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(g.r.haptics.enabled()) << "the player's haptics switch survives the wipe";

    ASSERT_NE(g.content(), nullptr);
    // A match at position 0 makes this a prefix test, so the clone's name may carry a suffix after
    // the template's name.
    EXPECT_EQ(g.content()->name().rfind("Level3", 0), 0u);
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->activeInHierarchy());
    // Nine seconds of frames leave the old content in place; 61 more make 601 frames, just past
    // the 10 s mark, and it must be gone.
    g.r.frames(9 * 60, kFrame);
    EXPECT_TRUE(old) << "the old content stays, switched off, for 10 s";
    g.r.frames(61, kFrame);
    EXPECT_FALSE(old);
    EXPECT_TRUE(g.content());
}

TEST(LevelChange, ReloadingKeepsTheLevelNumberAndReclonesItsTemplate) {
    Game g;
    g.r.prefs().setInt("Level", 3);
    g.boot();
    platform::Ref<platform::GameObject> old = g.content();
    shell::M_Main::level->OnLevelChange(true);
    EXPECT_EQ(g.pref("Level"), 3);
    ASSERT_NE(g.content(), nullptr);
    // Both contents come from the same template and share a name prefix, so only the object's
    // identity shows that a new clone was made.
    EXPECT_NE(g.content(), old.get());
    EXPECT_EQ(g.content()->name().rfind("Level3", 0), 0u);

    progress::M_Coin::Coin = 7;
    M_Level::JumpLevel(6);
    EXPECT_EQ(g.pref("Level"), 6);
    EXPECT_EQ(g.content()->name().rfind("Level4", 0), 0u);
    EXPECT_EQ(g.pref("Coin"), 7) << "a jump keeps the store";
}

TEST(LevelChange, AStoredLevelBelowOneStartsLevelOne) {
    // INT_MIN stands beside the ordinary values because negating it or subtracting from it would
    // overflow an int.
    for (const int stored : {0, -3, INT_MIN}) {
        SCOPED_TRACE(stored);
        Game g;
        g.r.prefs().setInt("Level", stored);
        g.boot();
        EXPECT_EQ(g.pref("Level"), 1);
        EXPECT_EQ(g.levelText(), "Level1");
        ASSERT_NE(g.content(), nullptr);
        EXPECT_EQ(g.content()->name().rfind("Level1", 0), 0u);
        const auto& lines = g.r.log.history();
        // Counting the matching lines, where contains would accept any number of them, checks that
        // the correction is reported exactly once per boot.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.find("is below 1, starting level 1") !=
                                           std::string::npos;
                                }),
                  1);
        EXPECT_TRUE(g.r.log.contains("Level:1|LoadLevel:1"));
    }
}

TEST(LevelChange, TheLevelNumberStopsAtTheLargestASaveHolds) {
    const int last = shared::kCountRange.highest;
    Game g;
    // INT_MAX is the hardest start for NextLevel, since adding one to it overflows an int. The
    // level must end at the top of the count range, and the change must still wipe, keep the shoes
    // and load content.
    g.r.prefs().setInt("Level", INT_MAX);
    g.boot();
    progress::LevelProcessProgress::shoeLevel = 1;
    M_Level::NextLevel();
    EXPECT_EQ(g.pref("Level"), last);
    EXPECT_EQ(g.pref("shoeLevel"), 1);
    EXPECT_EQ(g.levelText(), "Level" + std::to_string(last));
    ASSERT_NE(g.content(), nullptr) << "the level change leaves level content";
    // Levels from 3 on alternate between files 3 and 4; the last is even.
    EXPECT_EQ(g.content()->name().rfind("Level4", 0), 0u);
    EXPECT_TRUE(g.content()->activeInHierarchy());
}

TEST(DeveloperKeys, CoinsThenNextLevelInOneFrame) {
    Game g;
    g.boot();
    g.r.frame(kFrame);
    g.press("C");
    g.r.frame(kFrame);
    EXPECT_EQ(g.pref("Coin"), 100);
    EXPECT_EQ(g.coinText(), "100");

    // Both keys are queued before a single frame. The balance must end at 0: the 100 held before
    // is wiped, and so are the coins from this press. If C took effect after the change, 100 would
    // remain.
    g.press("C");
    g.press("N");
    g.r.frame(kFrame);
    EXPECT_EQ(g.pref("Level"), 2);
    EXPECT_EQ(g.pref("Coin"), 0);
    EXPECT_EQ(g.coinText(), "0");
    EXPECT_EQ(g.levelText(), "Level2");
}

TEST(DeveloperKeys, ASecondRunResumesTheBalance) {
    shell_test::TempFolder data;
    platform::RuntimeOptions o = shell_test::quiet();
    o.dataDir = data.path();
    {
        // The inner scope destroys the first game before the second opens the same dataDir, the
        // one thing both runs are given, so the balance has to come from what was saved there.
        Game g(o);
        g.boot();
        g.press("C");
        g.r.frame(kFrame);
        EXPECT_EQ(g.coinText(), "100");
    }
    Game again(o);
    again.boot();
    EXPECT_EQ(again.pref("Coin"), 100);
    EXPECT_EQ(again.pref("Level"), 1);
}

TEST(EndScreen, ShowingItBlocksThePointerAndItsButtonChangesTheLevel) {
    Game g;
    g.boot();
    progress::M_Coin::Coin = 30;
    platform::GameObject* end = g.r.scene.find("Display/Canvas/EndUI");
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->activeSelf());

    shell::M_Main::ui->EndUI();
    EXPECT_TRUE(end->activeInHierarchy());
    EXPECT_TRUE(shell::UI_Manager::InUI);

    // Once the panel has grown in, a press on the button: the joystick stays hidden.
    g.r.frames(130, kFrame);
    platform::GameObject* button = g.r.scene.find("Display/Canvas/EndUI/Panel/NextButton");
    ASSERT_NE(button, nullptr);
    const platform::ScreenRect area = button->getComponent<platform::RectTransform>()->screenRect();
    const glm::vec2 onButton = (area.min + area.max) * 0.5f;
    platform::GameObject* ring = g.r.scene.find("Display/Canvas/Joystick/Ring");
    // Down and Up go into separate frames so the ring can be checked while the button is still
    // held. The click is counted by the time the Up frame ends, and the level has changed in that
    // same frame.
    g.r.input.queue({platform::InputEvent::Kind::Down, onButton, {}});
    g.r.frame(kFrame);
    EXPECT_FALSE(ring->activeSelf());
    g.r.input.queue({platform::InputEvent::Kind::Up, onButton, {}});
    g.r.frame(kFrame);
    EXPECT_EQ(button->getComponent<platform::Button>()->clickCount(), 1);
    EXPECT_FALSE(shell::UI_Manager::InUI);
    EXPECT_FALSE(end->activeSelf());
    EXPECT_EQ(g.pref("Level"), 2);
    EXPECT_EQ(g.levelText(), "Level2");
    EXPECT_EQ(g.coinText(), "0");

    // The next touch brings the joystick back.
    g.r.input.queue({platform::InputEvent::Kind::Down, onButton, {}});
    // The touch lands on the same point as the button press did. Only the end screen has gone, so
    // this time the joystick receives it.
    g.r.frame(kFrame);
    EXPECT_TRUE(ring->activeSelf());
}

}  // namespace
