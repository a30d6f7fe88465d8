/*
 * Follows the figures on the end screen from play to display: coins are earned and frames run,
 * then EndUI shows the texts that are compared with the stored values. Play time is counted in
 * frames of a sixtieth of a second, so each expected clock reading can be worked out from the
 * frame counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "progress/M_Coin.h"
#include "shell/LevelSummary.h"
#include "shell/M_Level.h"
#include "shell/ShellTestSupport.h"
#include "shell/UI_Manager.h"

namespace {

using shell_test::Game;

constexpr double kFrame = 1.0 / 60;
const std::string kSummary = "Display/Canvas/EndUI/Panel/Summary/";

TEST(LevelSummary, TheEndScreenShowsTheLevelsEarningsPlayTimeAndTheCoinsTheChangeWipes) {
    Game g;
    g.boot();
    g.r.frame(kFrame);
    // Earnings already stored after boot are taken as the base, so the test only relies on the 7
    // coins it adds itself.
    const int start = g.r.prefs().getInt("levelEarned", 0);
    progress::M_Coin::GetCoin(7);
    progress::M_Coin::GetCoin(-3);  // spending is not earning
    progress::M_Coin::GetCoin(0);
    g.r.frames(90 * 60, kFrame);
    // Paused time is not play time.
    g.r.setPaused(platform::PauseReason::Menu, true);
    g.r.frames(600, kFrame);
    g.r.setPaused(platform::PauseReason::Menu, false);
    // 90 s before the pause and 1 s after it make 1:31. The 600 paused frames would add 10 s and
    // show 1:41 if they counted.
    g.r.frames(60, kFrame);

    shell::M_Main::ui->EndUI();
    g.r.frame(kFrame);
    EXPECT_EQ(g.text(kSummary + "Earned"), "Earned: " + std::to_string(start + 7));
    EXPECT_EQ(g.text(kSummary + "Time"), "Time: 1:31");
    const int balance = g.pref("Coin");
    EXPECT_EQ(g.text(kSummary + "Left"), "left on the table: " + std::to_string(balance));
    // The world goes on behind the screen: a coin landing now is shown, the clock stays.
    progress::M_Coin::GetCoin(1);
    g.r.frames(120, kFrame);
    EXPECT_EQ(g.text(kSummary + "Left"), "left on the table: " + std::to_string(balance + 1));
    EXPECT_EQ(g.text(kSummary + "Time"), "Time: 1:31");

    g.r.frames(150, kFrame);
    shell::M_Main::ui->EndBtnClick();
    EXPECT_FALSE(g.r.prefs().hasKey("levelEarned")) << "the level change starts the figures afresh";
    EXPECT_FALSE(g.r.prefs().hasKey("levelSeconds"));
}

TEST(LevelSummary, PlayTimeSurvivesARestart) {
    shell_test::TempFolder data;
    platform::RuntimeOptions options = testsupport::quiet();
    options.dataDir = data.path();
    {
        Game g(options);
        g.boot();
        g.r.frames(65 * 60, kFrame);
    }
    Game again(options);
    again.boot();
    again.r.frames(10 * 60, kFrame);
    // 65 s from the first run and 10 s from the second add up to 75, so the second run must go on
    // from the saved figure and not from 0.
    EXPECT_EQ(again.pref("levelSeconds"), 75);
}

TEST(LevelSummary, ClockReadsAsMinutesAndSeconds) {
    // Hours appear only from 3600 seconds on, and minutes are then padded to two digits: 36061 is
    // 10 h, 1 min and 1 s. A negative time reads as zero.
    const std::pair<int, const char*> cases[] = {
        {0, "0:00"},       {9, "0:09"},         {61, "1:01"}, {3599, "59:59"},
        {3600, "1:00:00"}, {36061, "10:01:01"}, {-5, "0:00"},
    };
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(shell::LevelSummary::clock(seconds), shown) << seconds;
}

}  // namespace
