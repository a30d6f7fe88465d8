/*
 * Checks the starting coin pile: touching it pays the level's whole starting sum once, its coins
 * then fly off one after another, and a save whose firstCoin is 2 hides it. CoinLevel adds a level
 * root and the pile to a ServiceScene, so a test moves a carrier onto the pile, steps ticks and
 * reads the result from the prefs. The scene must be built before the CoinLevel, which keeps a
 * reference to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "customers/ServiceScene.h"
#include "customers/StartCoin.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"

namespace customers_test {
namespace {

// A level root with its economy (30 starting coins) and the game's starting coin pile.
struct CoinLevel {
    explicit CoinLevel(ServiceScene& s) : s(s) {
        platform::GameObject& level = s.r.scene.createObject("Level");
        level.addComponent<progress::LevelData>().coinNum = 30;
        level.addComponent<progress::LevelProcess>();
        platform::GameObject& pile = s.r.scene.instantiate(
            s.r.resources.loadTemplate("templates/customers/StartCoin"), &level);
        pile.transform().setPosition({-2.f, 0.f, 5.f});
        coins = pile.getComponent<customers::StartCoin>();
    }
    int wallet() const { return s.r.prefs().getInt("Coin", 0); }
    // The fallback of -1 keeps a missing key apart from a stored 0 or 2.
    int firstCoin() const { return s.r.prefs().getInt("firstCoin", -1); }

    ServiceScene& s;
    customers::StartCoin* coins = nullptr;
};

// Standing on the pile: the hand's trigger overlaps the pile's.
constexpr glm::vec3 kOnPile{-2.f, 0.f, 4.2f};

TEST(StartCoin, AFreshLevelPaysItsStartingCoinsOnceAndLeavesFirstCoinAtTwo) {
    ServiceScene s(1, 1);
    CoinLevel level(s);
    Carrier worker = s.carrier("Worker");
    Carrier player = s.carrier("Player");
    s.tick();
    ASSERT_TRUE(level.coins->gameObject().activeSelf());
    const platform::GameObject& pile = level.coins->gameObject();
    ASSERT_EQ(pile.childCount(), 10u);

    player.moveTo(kOnPile);
    s.tick(2);
    EXPECT_TRUE(level.coins->isUse);
    EXPECT_EQ(level.wallet(), 30);
    EXPECT_EQ(level.firstCoin(), 2);
    EXPECT_EQ(s.r.haptics.ticksAsked(), 1) << "one tick for the whole pile";

    // The last coin leaves at 0.4 + 9 * 0.05 = 0.85 s, so 1.5 s leaves it about 0.65 s to fly.
    s.seconds(1.5);
    EXPECT_EQ(pile.childCount(), 0u) << "every coin has flown into the player and gone";
    // Stepping off for two ticks ends the overlap, so the return is a new touch.
    player.moveTo(ServiceScene::kFarAway);
    s.tick(2);
    player.moveTo(kOnPile);
    worker.moveTo(kOnPile);
    s.tick(2);
    EXPECT_EQ(level.wallet(), 30) << "a second touch, by anyone, pays nothing";
    EXPECT_EQ(level.firstCoin(), 2);
    EXPECT_EQ(s.r.haptics.ticksAsked(), 1);
}

TEST(StartCoin, APaidLevelStartsWithThePileHidden) {
    ServiceScene s(1, 1);
    // Set before the level is built, so the pile finds it when it starts.
    s.r.prefs().setInt("firstCoin", 2);
    CoinLevel level(s);
    s.tick();
    EXPECT_FALSE(level.coins->gameObject().activeSelf());
}

TEST(StartCoin, TheCoinsLeaveLastFirstAndTheTenthStartsAfterEightyFiveHundredths) {
    ServiceScene s(1, 1);
    CoinLevel level(s);
    Carrier player = s.carrier("Player");
    s.tick();
    // Refs, because a coin is destroyed after its flight and a raw pointer would dangle in the
    // loop below.
    std::vector<platform::Ref<platform::GameObject>> coins;
    for (const auto& c : level.coins->gameObject().children()) coins.emplace_back(c.get());
    player.moveTo(kOnPile);
    s.tick();  // the touch
    // A coin that never leaves keeps -1, which gives -0.02 s below and fails the check.
    std::vector<int> leftAt(coins.size(), -1);
    for (int t = 1; t <= 60; ++t) {
        s.tick();
        for (std::size_t i = 0; i < coins.size(); ++i)
            if (leftAt[i] < 0 && coins[i] && coins[i]->parent() == player.root) leftAt[i] = t;
    }
    for (std::size_t i = 0; i < coins.size(); ++i) {
        // Child 9 is due at 0.4 s and child 0 at 0.85 s.
        const double expected = 0.4 + 0.05 * static_cast<double>(coins.size() - 1 - i);
        EXPECT_NEAR(leftAt[i] * kTick, expected, 0.03) << "coin " << i;
    }
}

}  // namespace
}  // namespace customers_test
