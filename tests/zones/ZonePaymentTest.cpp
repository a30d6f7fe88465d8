#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "zones/ZoneRig.h"

namespace zones_test {
namespace {

// The first coin comes 21 ticks after the first persisting contact, each next one a tick
// sooner, down to 5; the 21st coin still waits 5.
TEST(ZonePayment, EachCoinWaitsOneTickLessDownToFive) {
    ZoneRig rig({{"Coin", 100}});
    auto& zone = rig.zoneOf("Table0");
    rig.stepIn("Table0");

    std::vector<int> waits;
    for (int coin = 0; coin < 20; ++coin) waits.push_back(rig.ticksToNextCoin());
    const std::vector<int> expected = {21, 20, 19, 18, 17, 16, 15, 14, 13, 12,
                                       11, 10, 9,  8,  7,  6,  5,  5,  5,  5};
    EXPECT_EQ(waits, expected);
    EXPECT_EQ(rig.coins(), 80);
    EXPECT_EQ(zone.getCount, 20);
    // Every coin taken from the wallet is already in the paid amount.
    EXPECT_EQ(rig.stored("tableHasCost0"), 20);
    EXPECT_EQ(rig.price("Table0"), "10");
    EXPECT_EQ(rig.r.haptics.ticksPlayed(), 20);
}

TEST(ZonePayment, LeavingResetsThePaceButKeepsWhatWasPaid) {
    ZoneRig rig({{"Coin", 100}});
    rig.stepIn("Table0");
    for (int coin = 0; coin < 3; ++coin) rig.ticksToNextCoin();
    rig.ticks(10);  // part of the next wait, then away
    rig.standOn(nullptr);
    rig.ticks(30);
    EXPECT_EQ(rig.coins(), 97);
    EXPECT_EQ(rig.stored("tableHasCost0"), 3);
    EXPECT_NEAR(rig.at("Table0/Zone").transform().localScale().x, 1.5f, 0.05f);

    rig.stepIn("Table0");
    EXPECT_EQ(rig.ticksToNextCoin(), 21);
    EXPECT_EQ(rig.ticksToNextCoin(), 20);
    EXPECT_EQ(rig.price("Table0"), "25");
}

// Workers and waiters carry the "Player" tag too, but neither pays nor moves the zone.
TEST(ZonePayment, AWorkerWalkingThroughChangesNeitherThePaceNorTheSize) {
    ZoneRig rig({{"Coin", 100}});
    rig.standOn("Worker", "Table0");
    rig.ticks(40);
    EXPECT_EQ(rig.coins(), 100);
    EXPECT_NEAR(rig.at("Table0/Zone").transform().localScale().x, 1.5f, 0.05f);
    rig.standOn("Worker", nullptr);
    rig.ticks(1);

    // The worker's contact left the counter running: the player pays on the first tick.
    rig.stepIn("Table0");
    EXPECT_EQ(rig.coins(), 99);
    rig.standOn("Worker", "Table0");
    rig.ticks(5);
    rig.standOn("Worker", nullptr);
    EXPECT_EQ(5 + rig.ticksToNextCoin(), 20);
    EXPECT_EQ(rig.ticksToNextCoin(), 19);
    EXPECT_NEAR(rig.at("Table0/Zone").transform().localScale().x, 2.f, 0.05f);
}

// Any contact starts the tick counter and only the player leaving stops it: a player who
// comes 21 ticks or more after a crate touched the zone pays on the first persisting tick.
TEST(ZonePayment, AnyContactStartsTheCounter) {
    ZoneRig rig({{"Coin", 100}});
    rig.standOn("Crate", "Table0");
    rig.ticks(3);
    rig.standOn("Crate", nullptr);
    rig.ticks(30);
    EXPECT_EQ(rig.coins(), 100);

    rig.stepIn("Table0");
    EXPECT_EQ(rig.coins(), 99);
}

TEST(ZonePayment, AnEmptyWalletTakesNothingUntilCoinsArrive) {
    ZoneRig rig({{"Coin", 0}});
    const std::size_t rootsBefore = rig.r.scene.roots().size();
    rig.standOn("Table0");
    rig.ticks(60);
    EXPECT_EQ(rig.coins(), 0);
    EXPECT_EQ(rig.r.haptics.ticksPlayed(), 0);
    EXPECT_EQ(rig.r.scene.roots().size(), rootsBefore) << "no coin flies";
    EXPECT_EQ(rig.price("Table0"), "30");
    EXPECT_EQ(rig.stored("tableHasCost0"), 0);
    EXPECT_NEAR(rig.at("Table0/Zone").transform().localScale().x, 2.f, 0.05f);

    rig.r.prefs().setInt("Coin", 2);
    EXPECT_EQ(rig.ticksToNextCoin(), 1);
    EXPECT_EQ(rig.price("Table0"), "29");
}

// A coin is cloned from the template above the hand and flown into the zone in 1 s, then
// destroyed; the zone grows while the player stands in it.
TEST(ZonePayment, CoinsFlyFromTheHandIntoTheZone) {
    ZoneRig rig({{"Coin", 1}});
    rig.stepIn("Table0");
    const std::size_t rootsBefore = rig.r.scene.roots().size();
    ASSERT_EQ(rig.ticksToNextCoin(), 21);
    ASSERT_EQ(rig.r.scene.roots().size(), rootsBefore + 1);
    platform::GameObject& coin = *rig.r.scene.roots().back();
    EXPECT_EQ(coin.name(), "Coin");
    const glm::vec3 zoneAt = rig.at("Table0/Zone").transform().position();
    EXPECT_GT(coin.transform().position().y, 1.5f) << "starts above the hand";
    rig.ticks(50);
    EXPECT_NEAR(glm::distance(coin.transform().position(), zoneAt + glm::vec3(0, -0.2f, 0)), 0,
                1e-3);
    rig.ticks(5);
    EXPECT_EQ(rig.r.scene.roots().size(), rootsBefore) << "gone 1.1 s after it was taken";
    EXPECT_NEAR(rig.at("Table0/Zone").transform().localScale().x, 2.f, 0.05f);
}

// The zone counts the player's body on its square, not the hand volume a step ahead of it:
// a body over the edge pays whichever way it faces, one just short of it does not, even with
// the hand reaching onto the square.
TEST(ZonePayment, TheBodyOnTheSquarePaysWhereverTheHandIs) {
    struct Case {
        const char* name;
        float body;  // the body's centre from the zone's centre, along z (the square reaches 0.75)
        float hand;  // the hand from the body, along z
        bool pays;
    };
    const Case cases[] = {
        {"on the middle", 0, 0, true},
        {"a tenth over the edge, the hand behind", 1.05f, 1.0f, true},
        {"a tenth over the far edge, the hand behind", -1.05f, -1.0f, true},
        {"just short of the edge, the hand on the square", 1.2f, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneRig rig({{"Coin", 100}});
        rig.at("Player/Model/Hand").transform().setLocalPosition({0, 1, c.hand});
        const glm::vec3 zone = rig.at("Table0/Zone").transform().position();
        rig.at("Player").transform().setPosition(zone + glm::vec3(0, 0, c.body));
        rig.ticks(2);
        EXPECT_EQ(rig.ticksToNextCoin(30), c.pays ? 21 : -1);
        EXPECT_EQ(rig.at("Table0/Zone").transform().localScale().x > 1.6f, c.pays)
            << "the square grows under a standing player only";
    }
}

// What the player sees of a zone is where it counts: its drawn square and its trigger cover
// the same floor, at rest and grown under a standing player.
TEST(ZonePayment, TheDrawnSquareIsTheTrigger) {
    ZoneRig rig({{"Coin", 100}});
    platform::GameObject& zone = rig.at("Table0/Zone");
    const platform::GameObject& border = rig.at("Table0/Zone/Price/Border");
    for (float scale : {1.5f, 2.f}) {
        SCOPED_TRACE(scale);
        zone.transform().setLocalScale(glm::vec3(scale));
        const platform::Bounds trigger =
            zone.getComponent<platform::Collider>()->worldShape().bounds();
        // The plane is 1 x 1 in its local x-z.
        const glm::vec3 low = border.transform().transformPoint({-0.5f, 0, -0.5f});
        const glm::vec3 high = border.transform().transformPoint({0.5f, 0, 0.5f});
        EXPECT_NEAR(trigger.min.x, std::min(low.x, high.x), 1e-4f);
        EXPECT_NEAR(trigger.max.x, std::max(low.x, high.x), 1e-4f);
        EXPECT_NEAR(trigger.min.z, std::min(low.z, high.z), 1e-4f);
        EXPECT_NEAR(trigger.max.z, std::max(low.z, high.z), 1e-4f);
        EXPECT_LE(trigger.min.y, 0.f);
        EXPECT_GE(trigger.max.y, 1.8f) << "it reaches over a standing player";
    }
}

}  // namespace
}  // namespace zones_test
