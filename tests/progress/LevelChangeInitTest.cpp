#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "platform/Runtime.h"
#include "progress/LevelData.h"
#include "shell/M_Level.h"
#include "support/BuiltSave.h"
#include "support/TempFolder.h"

namespace {

using Prices = std::vector<int>;

// Shoes bought on level 1 carry over; the next level's shoe zone must start at the price of
// the first shoe level not owned yet.
TEST(LevelChangeInit, NewContentIsTrimmedByTheShoesAlreadyOwned) {
    testsupport::TempFolder dir;
    {
        platform::RuntimeOptions o;
        o.dataDir = dir.path();
        o.echoLog = false;
        platform::Runtime r(o);
        r.prefs().setInt("shoeLevel", 2);
        r.prefs().setInt("buildLevel0", 1);
        r.prefs().save();
    }
    app::Options o;
    o.headless = true;
    o.dataDir = dir.path();
    app::Session game(o, std::make_unique<app::HeadlessFrontEnd>(o.fps));
    game.step();
    // The price lists as the level files ship them, less what the save owns.
    auto shipped = [](int level, const char* list, std::size_t owned) {
        const Prices all = testsupport::levelData(level).at(list).get<Prices>();
        return Prices(all.begin() + static_cast<std::ptrdiff_t>(owned), all.end());
    };
    progress::LevelData* first = progress::LevelData::levelData();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->shoeNeedCoin, shipped(1, "shoeNeedCoin", 2));
    EXPECT_EQ(first->bulidNeedCoin, shipped(1, "bulidNeedCoin", 1));

    shell::M_Level::NextLevel();
    progress::LevelData* next = progress::LevelData::levelData();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, first);
    EXPECT_EQ(next->gameObject().name().rfind("Level2", 0), 0u);
    // Trimmed exactly once, by the shoe level alone: the level change cleared the juicer.
    EXPECT_EQ(next->shoeNeedCoin, shipped(2, "shoeNeedCoin", 2));
    EXPECT_EQ(next->bulidNeedCoin, shipped(2, "bulidNeedCoin", 0));
    game.step();
    EXPECT_EQ(next->GetData(5, 0), shipped(2, "shoeNeedCoin", 2).front());
    EXPECT_EQ(game.runtime().prefs().getInt("shoeLevel"), 2);
}

}  // namespace
