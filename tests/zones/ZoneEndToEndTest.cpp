#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/BuiltSave.h"
#include "support/ControlledGame.h"
#include "support/TempFolder.h"
#include "zones/ControlledWalk.h"

namespace zones_test {
namespace {

using nlohmann::json;
using testsupport::ControlledGame;
using testsupport::TempFolder;

const std::string kHand = "Level1/Player/Model/Hand";

std::string guideTarget(ControlledGame& game) {
    const json arrow = objectIn(game.send("dump Level1/Player/Arrow"), "Level1/Player/Arrow");
    for (const json& c : arrow["components"])
        if (c["type"] == "FixDir") return c["tarTrans"].is_null() ? "" : c["tarTrans"];
    return "<no arrow>";
}

bool active(ControlledGame& game, const std::string& path) {
    const json o = objectIn(game.send("dump " + path), path);
    return o.is_object() && o["active"].get<bool>();
}

// A new player on level 1 picks up the starting coins, walks onto juicer 0's zone and stands
// there until it is paid: the juicer appears and the guide arrow moves on to the first table.
TEST(ZoneEndToEnd, ANewPlayerBuysTheFirstJuicerByStandingOnItsZone) {
    TempFolder dir;
    ControlledGame game({"--data-dir", dir.path(), "--fps", "50"});
    game.send("step 2");
    EXPECT_EQ(guideTarget(game), "Level1/StartCoin");
    EXPECT_FALSE(active(game, "Level1/JuicerArea0/Installation"));

    ASSERT_TRUE(walkTo(game, kHand, groundPosition(game, "Level1/StartCoin")));
    game.send("step 10");
    const auto data = testsupport::levelData(1);
    const int startCoins = data.at("coinNum"), price = data.at("bulidNeedCoin").at(0);
    json prefs = game.send("prefs")["prefs"];
    ASSERT_EQ(prefs["Coin"], startCoins) << "the starting coins";
    EXPECT_EQ(guideTarget(game), "Level1/HideBuild");

    const std::string zone = "Level1/JuicerArea0/BuildZone";
    ASSERT_TRUE(walkTo(game, kHand, groundPosition(game, zone)));
    // The k-th coin of a stay waits max(22 - k, 5) ticks; after the last one the zone rests
    // for a second (50 ticks) before it sells the upgrade.
    int ticks = 0;
    for (int k = 1; k <= price; ++k) ticks += std::max(22 - k, 5);
    game.send("step " + std::to_string(ticks + 10));
    prefs = game.send("prefs")["prefs"];
    EXPECT_EQ(prefs["Coin"], startCoins - price);
    EXPECT_EQ(prefs["buildLevel0"], 1);
    EXPECT_EQ(prefs["buildHasCost0"], 0);
    EXPECT_TRUE(active(game, "Level1/JuicerArea0/Installation"));
    EXPECT_EQ(guideTarget(game), "Level1/LockTable/TableGuide");
    EXPECT_TRUE(active(game, "Level1/LockTable/TableArea0/Zone")) << "the first table is on sale";
    EXPECT_TRUE(active(game, zone + "/Price")) << "level 1 upgrades its one juicer in place";
    EXPECT_EQ(game.send("quit"), (json{{"ok", true}}));
}

}  // namespace
}  // namespace zones_test
