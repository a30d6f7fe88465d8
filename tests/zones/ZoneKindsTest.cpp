/*
 * Runs each kind of shop zone in a small rig and checks what buying does to the stored values, the
 * wallet, the labels and the objects on show. A test seeds the stored values, builds a ZoneRig
 * from them, moves the player onto a spot with stepIn and then pays coins or lets ticks pass.
 * Since the seed is read when the rig is built, a restart is played by storing what an earlier run
 * would have left. The prices expected here are the rig's own small ones, such as 3 and then 4 for
 * the first juicer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "shell/UI_Manager.h"
#include "zones/ZoneRig.h"

namespace zones_test {
namespace {

// Shown and touchable: the price showing and the trigger enabled.
bool shown(const ZoneRig& rig, const std::string& spotName) {
    const platform::GameObject& zone = rig.at(spotName + "/Zone");
    // All three must hold: a zone can be active in the hierarchy and still be hidden, with its
    // trigger off or its price switched off. Tests that need the whole zone gone ask on() for its
    // path instead.
    return zone.activeInHierarchy() && zone.getComponent<platform::Collider>()->enabled() &&
           zone.child(0)->activeSelf();
}

// Counts the parents too: an object that is itself active is not on while something above it is
// switched off.
bool on(const ZoneRig& rig, const std::string& path) {
    return rig.at(path).activeInHierarchy();
}

// Pays `n` coins into the zone the player stands on.
void pay(ZoneRig& rig, int n) {
    // Each call runs the rig up to the next coin, so paying also moves time on. A failed ASSERT
    // leaves only this helper, and the calling test carries on with its own checks.
    for (int i = 0; i < n; ++i) ASSERT_NE(rig.ticksToNextCoin(), -1) << "coin " << i;
}

// A restart shows what is left after the coins paid in earlier runs, and charges only that.
TEST(ZoneKinds, ARestartShowsThePriceLessWhatWasPaid) {
    struct Case {
        const char* spotName;
        Stored stored;
        std::string label;
        std::string boughtKey;
    };
    // Every case leaves exactly one coin to pay: the first juicer costs 3 and has 2 paid, table 1
    // costs 4 and has 3 paid, the others cost 2 and have 1 paid.
    const Case cases[] = {
        {"Juicer0", {{"buildHasCost0", 2}}, "1", "buildLevel0"},
        {"Table1", {{"tableHasCost1", 3}}, "1", "table1"},
        {"Cars", {{"carHasCost", 1}}, "1", "carLevel"},
        {"WorkerSpot", {{"workerHasCost", 1}}, "1", "workerLevel"},
        {"WaiterSpot", {{"waiterHasCost", 1}}, "1", "waiterLevel"},
        {"ShoeSpot", {{"shoeHasCost", 1}}, "1", "shoeLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spotName);
        Stored stored = c.stored;
        stored["Coin"] = 10;
        ZoneRig rig(stored);
        EXPECT_EQ(rig.price(c.spotName), c.label);
        rig.stepIn(c.spotName);
        pay(rig, 1);
        // One coin completes the purchase only if the earlier coins count; a zone charging the
        // full price again would still have the key at 0.
        EXPECT_EQ(rig.stored(c.boughtKey), 1);
        EXPECT_EQ(rig.coins(), 9);
    }
}

// A coin paid is in the kind's own paid amount in the tick it leaves the wallet, and in no
// other kind's.
TEST(ZoneKinds, EachKindRecordsItsCoinInItsOwnPaidAmountAtOnce) {
    // Every key is read back in every case, so a coin written under the wrong kind shows up twice:
    // as a missing 1 and as a stray 1.
    const std::vector<std::string> paidKeys = {"buildHasCost0", "buildHasCost1",   "tableHasCost0",
                                               "carHasCost",    "workerHasCost",   "waiterHasCost",
                                               "shoeHasCost",   "nextLevelHasCost"};
    struct Case {
        const char* spotName;
        Stored stored;
        std::string key;
    };
    // Each price here is above 1, so the single coin buys nothing; a purchase would set the paid
    // amount back to 0. Juicer 1 needs juicer 0 already built, as its zone is not on offer before
    // that.
    const Case cases[] = {
        {"Juicer0", {}, "buildHasCost0"},    {"Juicer1", {{"buildLevel0", 1}}, "buildHasCost1"},
        {"Table0", {}, "tableHasCost0"},     {"Cars", {}, "carHasCost"},
        {"WorkerSpot", {}, "workerHasCost"}, {"WaiterSpot", {}, "waiterHasCost"},
        {"ShoeSpot", {}, "shoeHasCost"},     {"Exit", {}, "nextLevelHasCost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spotName);
        Stored stored = c.stored;
        stored["Coin"] = 10;
        ZoneRig rig(stored);
        rig.stepIn(c.spotName);
        ASSERT_NE(rig.ticksToNextCoin(), -1);
        EXPECT_EQ(rig.coins(), 9);
        for (const std::string& key : paidKeys)
            EXPECT_EQ(rig.r.prefs().getInt(key, 0), key == c.key ? 1 : 0) << key;
    }
}

// A car is bought in the tick of its last coin; the zone ignores the player for 1 s and then
// takes the next price's first coin at once, the waits going on shrinking.
TEST(ZoneKinds, ARepeatableZoneRearmsOneSecondAfterAPurchase) {
    ZoneRig rig({{"Coin", 100}});
    EXPECT_EQ(rig.price("Cars"), "2");
    EXPECT_EQ(rig.levelLabel("Cars"), "Level1");
    rig.stepIn("Cars");
    // The k-th coin of a stay waits 22 - k ticks here: 21 for the first, 20 for the second.
    EXPECT_EQ(rig.ticksToNextCoin(), 21);
    EXPECT_EQ(rig.ticksToNextCoin(), 20);

    auto& zone = rig.zoneOf("Cars");
    EXPECT_FALSE(zone.activated);
    EXPECT_EQ(rig.stored("carLevel"), 1);
    EXPECT_EQ(rig.stored("carHasCost"), 0);
    EXPECT_TRUE(on(rig, "Cars/Cars/Car0"));
    EXPECT_FALSE(on(rig, "Cars/Cars/Car1"));
    EXPECT_TRUE(on(rig, "CarTables"));
    EXPECT_EQ(rig.price("Cars"), "3");
    EXPECT_EQ(rig.levelLabel("Cars"), "Level2");

    // One tick short of the 50 that make up the second of rest, so the wallet still holds 100 - 2
    // = 98.
    rig.ticks(49);
    EXPECT_EQ(rig.coins(), 98);
    EXPECT_EQ(rig.ticksToNextCoin(3), 2) << "the first tick after re-arming";
    // The count of coins runs on through the purchase while the player stays: the coin just taken
    // was the third, so the fourth waits 22 - 4 = 18 ticks and the fifth 17. Starting afresh would
    // give 21 again.
    EXPECT_EQ(rig.ticksToNextCoin(), 18);
    EXPECT_EQ(rig.ticksToNextCoin(), 17);
    EXPECT_EQ(rig.stored("carLevel"), 2);
    EXPECT_TRUE(on(rig, "Cars/Cars/Car1"));
}

// The first juicer's zone steps aside for the second juicer's once its juicer stands, and comes
// back for upgrades when the second juicer is bought.
TEST(ZoneKinds, TheJuicerZonesLeadFromTheFirstJuicerToTheSecond) {
    ZoneRig rig({{"Coin", 100}});
    EXPECT_EQ(rig.levelLabel("Juicer0"), "Level0");
    rig.stepIn("Juicer0");
    pay(rig, 3);
    EXPECT_TRUE(on(rig, "Juicer0/Juicer"));
    EXPECT_EQ(rig.stored("buildLevel0"), 1);
    // The change of zones is looked for one tick after the purchase, not in the same tick as the
    // juicer itself.
    rig.ticks(1);
    EXPECT_FALSE(shown(rig, "Juicer0"));
    EXPECT_TRUE(shown(rig, "Juicer1"));

    // The player still stands on juicer 0's spot, for twice the 50 ticks of rest, so a zone that
    // had merely re-armed would have taken coins by now.
    rig.ticks(100);
    EXPECT_EQ(rig.coins(), 97) << "a hidden zone takes nothing";

    rig.stepIn("Juicer1");
    pay(rig, 2);
    EXPECT_TRUE(on(rig, "Juicer1/Juicer"));
    EXPECT_FALSE(on(rig, "Juicer1/Zone")) << "its only price is paid: Max";
    EXPECT_EQ(rig.price("Juicer1"), "Max");
    rig.ticks(1);
    EXPECT_TRUE(shown(rig, "Juicer0"));
    EXPECT_EQ(rig.price("Juicer0"), "4");
    EXPECT_EQ(rig.levelLabel("Juicer0"), "Level1");
}

// Table 2 can't be bought before table 1, even by a player standing on its spot with a full
// wallet.
TEST(ZoneKinds, ATableZoneWaitsForThePreviousTable) {
    ZoneRig rig({{"Coin", 100}, {"tableHasCost1", 2}});
    EXPECT_TRUE(shown(rig, "Table1")) << "tables 0 and 1 never wait";
    EXPECT_FALSE(shown(rig, "Table2"));
    rig.stepIn("Table2");
    // Longer than the 21 ticks a first coin takes, so an open zone would have charged something.
    rig.ticks(60);
    EXPECT_EQ(rig.coins(), 100);

    rig.stepIn("Table1");
    // Table 1 costs 4 and the seed has 2 of them paid, so two more coins buy it.
    pay(rig, 2);
    EXPECT_EQ(rig.stored("table1"), 1);
    EXPECT_EQ(rig.stored("tableHasCost1"), 0);
    EXPECT_TRUE(on(rig, "Table1/Table"));
    EXPECT_FALSE(on(rig, "Table1/Placeholder"));
    EXPECT_FALSE(on(rig, "Table1/Zone"));
    // No tick runs between the last coin and this check, unlike the handover between the juicers.
    EXPECT_TRUE(shown(rig, "Table2")) << "in the frame of the purchase";
    EXPECT_EQ(rig.price("Table2"), "5");
}

// What the children of a zone show: its price, its level label, its completion effect.
std::vector<bool> childrenShown(const ZoneRig& rig, const std::string& spotName) {
    std::vector<bool> shownNow;
    // The result is in child order, so index 0 is the price, 1 the level label and 2 the effect.
    // It reads each child's own switch, whatever the state of the zone above it.
    for (const auto& child : rig.at(spotName + "/Zone").children())
        shownNow.push_back(child->activeSelf());
    return shownNow;
}

// A zone shown again shows what a zone of its kind shows at start, its labels up to date.
TEST(ZoneKinds, AZoneShownAgainShowsWhatItShowedAtStartWithItsLabelsWritten) {
    {
        SCOPED_TRACE("juicer 0, hidden from the start until juicer 1 is bought");
        ZoneRig rig({{"Coin", 100}, {"buildLevel0", 1}});
        // With juicer 0 already stored as built, its zone gives way to juicer 1's from the start
        // and has never been on show in this run.
        ASSERT_FALSE(shown(rig, "Juicer0"));
        rig.stepIn("Juicer1");
        pay(rig, 2);
        rig.ticks(1);
        ASSERT_TRUE(shown(rig, "Juicer0"));
        EXPECT_EQ(childrenShown(rig, "Juicer0"), (std::vector<bool>{true, true, false}));
        EXPECT_EQ(rig.price("Juicer0"), "4");
        EXPECT_EQ(rig.levelLabel("Juicer0"), "Level1");
    }
    {
        SCOPED_TRACE("table 2, hidden until table 1 is bought");
        ZoneRig rig({{"Coin", 100}});
        // Table 0 stands in for table 2, which is hidden at start and so can't be asked itself.
        // Tables show no level label, hence the false at index 1.
        const std::vector<bool> atStart = childrenShown(rig, "Table0");
        EXPECT_EQ(atStart, (std::vector<bool>{true, false, false}));
        rig.stepIn("Table1");
        pay(rig, 4);
        ASSERT_TRUE(shown(rig, "Table2"));
        EXPECT_EQ(childrenShown(rig, "Table2"), atStart);
        rig.stepIn("Table2");
        pay(rig, 1);
        EXPECT_EQ(childrenShown(rig, "Table2"), atStart) << "after its first coin";
        EXPECT_EQ(rig.price("Table2"), "4");
    }
}

// Builds the rig from stored levels alone, with no coin paid, and checks that the objects match
// what those levels say is owned.
TEST(ZoneKinds, WhatIsOwnedShowsAtStart) {
    struct Case {
        const char* what;
        Stored stored;
        std::vector<std::string> onPaths, offPaths;
        const char* spotName;
        std::string levelLabel;
    };
    // A stored level counts purchases: carLevel 2 shows Car0 and Car1 but not Car2. The label of
    // the car zone runs one ahead of it, Level3 here, while the juicer, worker and shoe labels
    // equal the stored level. A zone with nothing left to sell is off.
    const Case cases[] = {
        {"two cars",
         {{"carLevel", 2}},
         {"Cars/Cars/Car0", "Cars/Cars/Car1", "Cars/Zone"},
         {"Cars/Cars/Car2"},
         "Cars",
         "Level3"},
        {"every car",
         {{"carLevel", 3}},
         {"Cars/Cars/Car0", "Cars/Cars/Car1", "Cars/Cars/Car2"},
         {"Cars/Zone"},
         nullptr,
         ""},
        {"a bought table",
         {{"table0", 1}},
         {"Table0/Table"},
         {"Table0/Zone", "Table0/Placeholder"},
         nullptr,
         ""},
        {"a juicer with upgrades left",
         {{"buildLevel0", 1}, {"buildLevel1", 1}},
         {"Juicer0/Juicer", "Juicer0/Zone", "Juicer1/Juicer"},
         {"Juicer1/Zone"},
         "Juicer0",
         "Level1"},
        {"a hired worker",
         {{"workerLevel", 1}},
         {"WorkerSpot/Helper", "WorkerSpot/Zone"},
         {},
         "WorkerSpot",
         "Level1"},
        {"a fully trained waiter",
         {{"waiterLevel", 1}},
         {"WaiterSpot/Helper"},
         {"WaiterSpot/Zone"},
         nullptr,
         ""},
        {"shoes",
         {{"shoeLevel", 1}},
         {"ShoeSpot/Zone"},
         {"ShoeSpot/Zone/Shoe"},
         "ShoeSpot",
         "Level1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneRig rig(c.stored);
        for (const auto& path : c.onPaths) EXPECT_TRUE(on(rig, path)) << path;
        for (const auto& path : c.offPaths) EXPECT_FALSE(on(rig, path)) << path;
        // A null spotName marks the cases whose zone is gone, where there is no label to compare.
        if (c.spotName) {
            EXPECT_EQ(rig.levelLabel(c.spotName), c.levelLabel);
        }
    }
}

// One rig buys all three in turn, so a purchase that leaked into another kind's level would show.
TEST(ZoneKinds, HelpersAndShoesAppearWithTheirFirstPurchase) {
    ZoneRig rig({{"Coin", 100}});
    rig.stepIn("WorkerSpot");
    pay(rig, 2);
    EXPECT_TRUE(on(rig, "WorkerSpot/Helper"));
    EXPECT_EQ(rig.stored("workerLevel"), 1);
    EXPECT_EQ(rig.stored("waiterLevel"), 0);
    EXPECT_EQ(rig.levelLabel("WorkerSpot"), "Level1");
    EXPECT_EQ(rig.price("WorkerSpot"), "3");

    rig.stepIn("WaiterSpot");
    pay(rig, 2);
    EXPECT_TRUE(on(rig, "WaiterSpot/Helper"));
    EXPECT_EQ(rig.stored("waiterLevel"), 1);
    // The waiter has a single price, so its zone goes after one purchase, while the worker's stays
    // with a next price of 3.
    EXPECT_FALSE(on(rig, "WaiterSpot/Zone"));

    // Read before the player steps onto the spot, so the 0.15 checked below must come from the
    // shoes and not from the move.
    const float feet = rig.at("Player").transform().position().y;
    rig.stepIn("ShoeSpot");
    pay(rig, 2);
    EXPECT_EQ(rig.stored("shoeLevel"), 1);
    EXPECT_FALSE(on(rig, "ShoeSpot/Zone/Shoe"));
    EXPECT_NEAR(rig.at("Player").transform().position().y - feet, 0.15f, 1e-5) << "shoes on";
    EXPECT_EQ(rig.levelLabel("ShoeSpot"), "Level1");
}

// The spot itself is off on level 1, so its zone never starts: it isn't activated and nothing
// writes its price label. The other tests store no Level and do find shoes on sale.
TEST(ZoneKinds, LevelOneSellsNoShoes) {
    ZoneRig rig({{"Level", 1}, {"Coin", 100}});
    EXPECT_FALSE(rig.at("ShoeSpot").activeSelf());
    EXPECT_FALSE(rig.zoneOf("ShoeSpot").activated);
    EXPECT_EQ(rig.price("ShoeSpot"), "") << "never started";
}

// Opening the exit: the door's wings swing open over 1 s, its bar and the sign go, and the end
// screen comes 3 s after, although the zone switched itself off at once.
TEST(ZoneKinds, TheNextLevelZoneOpensTheDoorAndShowsTheEndScreen) {
    struct Case {
        const char* what;
        Stored stored;
        int coinsToPay;
    };
    // In the second case the whole price is already stored, so the exit opens when the rig is
    // built, without a coin or a player on the zone.
    const Case cases[] = {
        {"paid here", {{"Coin", 100}}, 5},
        {"paid in an earlier run", {{"nextLevelHasCost", 5}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneRig rig(c.stored);
        if (c.coinsToPay > 0) {
            EXPECT_EQ(rig.price("Exit"), "5");
            rig.stepIn("Exit");
            pay(rig, c.coinsToPay);
        }
        EXPECT_FALSE(on(rig, "Exit/Zone"));
        EXPECT_FALSE(on(rig, "Exit/Sign"));
        EXPECT_FALSE(on(rig, "Exit/Door/Bar"));
        // The paid amount stays at the full price here, whereas a car, juicer or table purchase
        // sets its own back to 0. The second case relies on such a stored value.
        EXPECT_EQ(rig.stored("nextLevelHasCost"), 5);

        rig.ticks(50);
        const auto rotation = [&](const char* wing) {
            return rig.at(std::string("Exit/Door/") + wing).transform().localRotation();
        };
        using platform::Transform;
        // A quaternion and its negative are the same rotation, so the size of the dot product is
        // compared: 1 means the wing has reached its final angle.
        EXPECT_NEAR(std::abs(glm::dot(rotation("WingL"), Transform::quatFromEuler({90, 90, 90}))),
                    1.f, 1e-5);
        EXPECT_NEAR(std::abs(glm::dot(rotation("WingR"), Transform::quatFromEuler({90, -90, 90}))),
                    1.f, 1e-5);
        // At 50 ticks a second, 50 + 95 = 145 ticks is 2.9 s, just before the end screen is due;
        // the 10 ticks after that make 3.1 s, just past it.
        rig.ticks(95);
        const platform::GameObject& endScreen = *rig.r.scene.find("Display/EndUI");
        EXPECT_FALSE(endScreen.activeSelf()) << "not before 3 s";
        rig.ticks(10);
        EXPECT_TRUE(endScreen.activeSelf());
        EXPECT_TRUE(shell::UI_Manager::InUI);
    }
}

}  // namespace
}  // namespace zones_test
