/*
 * Exercises the coin wallet: GetCoin adds a signed amount to a static balance, keeps it within
 * bounds, stores it under "Coin", shows it in the label and pops the icon. The fixture builds a
 * small coin bar and registers its label in a static pointer, through which the wallet finds its
 * display. Time moves only through explicit frames, so tween progress can be checked against exact
 * scales.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/ui/Text.h"
#include "progress/M_Coin.h"
#include "shell/M_Main.h"
#include "shell/ShellTestSupport.h"
#include "shell/UI_Manager.h"

namespace {

using progress::M_Coin;

// A coin bar: the icon is child 0 of the text's parent.
class CoinWallet : public ::testing::Test {
  protected:
    void SetUp() override {
        app::registerAllComponents();
        auto& bar = r.scene.createObject("CoinBar");
        icon = &r.scene.createObject("CoinIcon", &bar);
        text = &r.scene.createObject("CoinText", &bar).addComponent<platform::Text>();
        // The pointer is static while the label dies with this test's Runtime, so every test has
        // to set it again.
        shell::UI_Manager::CoinText = text;
    }
    float iconScale() const { return icon->transform().localScale().x; }
    // Expected scale t seconds into a grow from 1 to 1.5 lasting 0.2 s; valid for t from 0 to 0.2,
    // where grown(0.2f) gives 1.5.
    static float grown(float t) {
        return 1.f + 0.5f * platform::evaluateEase(platform::Ease::Default, t / 0.2f);
    }

    platform::Runtime r{shell_test::quiet()};
    platform::GameObject* icon = nullptr;
    platform::Text* text = nullptr;
};

TEST_F(CoinWallet, AddsShowsAndAllowsANegativeBalance) {
    M_Coin::Coin = 3;
    M_Coin::GetCoin(-5);
    EXPECT_EQ(r.prefs().getInt("Coin"), -2);
    EXPECT_EQ(text->text, "-2");

    M_Coin::GetCoin(0);
    EXPECT_EQ(r.prefs().getInt("Coin"), -2);
    EXPECT_EQ(text->text, "-2");
    EXPECT_TRUE(M_Coin::currentPop().active()) << "a refresh pops the icon too";
}

TEST_F(CoinWallet, ABalanceStopsAtTheBoundsOfWhatASaveHolds) {
    const shared::StoredRange range = shared::kAmountRange;
    // The first and third rows would overflow a plain int addition, so the sum must be bounded
    // without wrapping; the last row shows an ordinary sum passing unchanged.
    const struct {
        int stored;
        int add;
        int balance;
    } cases[] = {{2147483647, 1, range.highest},
                 {range.highest - 1, 5, range.highest},
                 {-2147483647 - 1, -1, range.lowest},
                 {10, -3, 7}};
    for (const auto& c : cases) {
        M_Coin::Coin = c.stored;
        M_Coin::GetCoin(c.add);
        EXPECT_EQ(r.prefs().getInt("Coin"), c.balance) << c.stored << " + " << c.add;
        EXPECT_EQ(text->text, std::to_string(c.balance));
    }
}

TEST_F(CoinWallet, PopGrowsThenShrinksBackToOne) {
    M_Coin::GetCoin(1);
    r.frames(4, 0.05);  // 0.2 s: the grow ends at 1.5
    EXPECT_NEAR(iconScale(), 1.5f, 1e-5);
    EXPECT_FALSE(M_Coin::currentPop().active());
    EXPECT_EQ(r.tweens.runningTweens(), 1u) << "the shrink runs";
    r.frames(5, 0.05);
    EXPECT_NEAR(iconScale(), 1.f, 1e-5);
    EXPECT_EQ(r.tweens.runningTweens(), 0u);
}

TEST_F(CoinWallet, ASecondCallWithinThePopFreezesTheFirstGrow) {
    M_Coin::GetCoin(1);
    const platform::TweenHandle first = M_Coin::currentPop();
    r.frames(2, 0.05);
    const float frozen = iconScale();
    EXPECT_NEAR(frozen, grown(0.1f), 1e-4);

    M_Coin::GetCoin(1);
    EXPECT_FALSE(first.active());
    EXPECT_NE(M_Coin::currentPop(), first);
    EXPECT_EQ(iconScale(), frozen) << "nothing moves until the next update";

    // 0.15 s later the first grow would have ended and started its shrink; it never does.
    r.frames(3, 0.05);
    EXPECT_EQ(r.tweens.runningTweens(), 1u);
    EXPECT_NEAR(iconScale(), grown(0.15f), 1e-4) << "the second grow, started again from 1";
    r.frames(20, 0.05);
    EXPECT_NEAR(iconScale(), 1.f, 1e-5);
    EXPECT_EQ(r.prefs().getInt("Coin"), 2);
}

TEST_F(CoinWallet, AGrowDuringAShrinkLetsBothSetTheIcon) {
    M_Coin::GetCoin(1);
    r.frames(5, 0.05);  // grow done, shrink 0.05 s in
    EXPECT_EQ(r.tweens.runningTweens(), 1u);
    // currentPop covers the grow only, so once the shrink runs this call finds nothing to stop and
    // both tweens write the scale.
    M_Coin::GetCoin(1);
    r.frame(0.05);
    EXPECT_EQ(r.tweens.runningTweens(), 2u) << "the earlier shrink is not stopped";
    r.frames(20, 0.05);
    EXPECT_NEAR(iconScale(), 1.f, 1e-5);
}

}  // namespace
