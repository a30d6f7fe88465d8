#include <gtest/gtest.h>

#include <cstdio>

#include "autoplay/BotGame.h"
#include "shell/UI_Manager.h"
#include "support/TempFolder.h"

namespace autoplay_test {
namespace {

struct LevelCase {
    int level;
    double boundSeconds;  // simulated play the bot may take to open the next level
    autoplay::Style style = autoplay::Style::Careful;
};

std::string timeline(const BotGame& game) {
    std::string out;
    char line[160];
    for (const autoplay::Purchase& p : game.purchases()) {
        std::snprintf(line, sizeof line, "  %8.1f s  %-12s %5d coins\n", p.time, p.what.c_str(),
                      p.price);
        out += line;
    }
    return out;
}

// An unoptimised sanitizer build runs the game some forty times slower: there the first level
// alone is played, the release pass plays them all.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSlowBuild = true;
#else
constexpr bool kSlowBuild = false;
#endif

class BotFinishesLevel : public ::testing::TestWithParam<LevelCase> {};

// From a fresh save set to the level, the bot plays through the joystick alone until it has
// paid for the next level and tapped the end screen's button. The economy is checked after
// every frame, and now and then after a purchase (careful style) the game is closed and started
// again on its save, which must bring back the same level.
TEST_P(BotFinishesLevel, WithinItsBoundKeepingTheEconomyAndTheSave) {
    const LevelCase c = GetParam();
    if (kSlowBuild && c.level > 1) GTEST_SKIP() << "played in the release pass only";
    testsupport::TempFolder dir;
    BotGame game(dir.path(), c.level, c.style);
    std::size_t restartedAfter = 0;
    while (game.played() < c.boundSeconds && game.fault().empty()) {
        game.step();
        if (game.bot().levelsOpened() > 0 && !shell::UI_Manager::InUI) break;
        // Closed and started again after the first purchase, every fourth one and the exit.
        // The careless player plays in one sitting: a start from the save sets up the level
        // afresh and would hide a purchase that left it stuck.
        const std::size_t bought = game.purchases().size();
        if (c.style == autoplay::Style::Careful && bought > restartedAfter &&
            (bought % 4 == 1 || game.purchases().back().kind == autoplay::ZoneKind::NextLevel)) {
            restartedAfter = bought;
            const std::string diff = game.restart();
            ASSERT_EQ(diff, "") << "after " << game.purchases().back().what << " at "
                                << game.purchases().back().time << " s";
        }
    }
    EXPECT_EQ(game.fault(), "");
    std::printf("Level%d finished after %.1f s of play:\n%s", c.level, game.played(),
                timeline(game).c_str());
    EXPECT_GT(game.bot().levelsOpened(), 0)
        << "Level" << c.level << " not finished within " << c.boundSeconds << " s; bought:\n"
        << timeline(game);
    EXPECT_EQ(game.runtime().prefs().getInt("Level", 0), c.level + 1);
}

// Bounds: the bot's time on the shipped price lists (in this test, with its restarts: 310 s,
// 626 s, 777 s and 997 s; careless, in one sitting, standing on every zone it crosses and
// buying whatever it meets first: 267 s, 550 s, 657 s and 837 s) and about half as much again.
INSTANTIATE_TEST_SUITE_P(Levels, BotFinishesLevel,
                         ::testing::Values(LevelCase{1, 9 * 60}, LevelCase{2, 16 * 60},
                                           LevelCase{3, 18 * 60}, LevelCase{4, 26 * 60},
                                           LevelCase{1, 7 * 60, autoplay::Style::Careless},
                                           LevelCase{2, 13 * 60, autoplay::Style::Careless},
                                           LevelCase{3, 16 * 60, autoplay::Style::Careless},
                                           LevelCase{4, 21 * 60, autoplay::Style::Careless}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.style == autoplay::Style::Careless ? "Careless"
                                                                                   : "");
                         });

}  // namespace
}  // namespace autoplay_test
