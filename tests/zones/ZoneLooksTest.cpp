#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/render_data/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/DisplayState.h"
#include "shell/juice/Place.h"
#include "zones/BuildShow.h"
#include "zones/ZoneFlash.h"
#include "zones/ZoneLook.h"
#include "zones/ZoneRefusal.h"
#include "zones/ZoneRig.h"

namespace zones_test {
namespace {

// What a purchase reveals grows from nothing to full size in 0.4 s, overshooting on the way;
// also when it is switched on long after the level was made.
TEST(ZoneLooks, ARevealedObjectGrowsIn) {
    platform::Runtime r(testsupport::quiet());
    platform::GameObject& parent = r.scene.createObject("Spot");
    parent.setActive(false);
    platform::GameObject& car = r.scene.createObject("Car", &parent);
    car.addComponent<zones::BuildShow>();
    r.frames(10, kTick);
    EXPECT_FLOAT_EQ(car.transform().localScale().x, 1.f) << "untouched while never active";

    parent.setActive(true);
    // Read before any frame has run: switching the parent on must itself bring the scale to zero,
    // or the object would show at full size first.
    EXPECT_FLOAT_EQ(car.transform().localScale().x, 0.f);
    float largest = 0;
    // 20 frames of 0.02 s make the full 0.4 s. The peak is kept along the way because the
    // overshoot is over by the last frame.
    for (int i = 0; i < 20; ++i) {
        r.frame(kTick);
        largest = std::max(largest, car.transform().localScale().y);
    }
    EXPECT_GT(largest, 1.f);
    EXPECT_FLOAT_EQ(car.transform().localScale().z, 1.f);
}

TEST(ZoneLooks, ACarShowsItsLoadOnceTheWatchedPartIsOpen) {
    platform::Runtime r(testsupport::quiet());
    platform::GameObject& watched = r.scene.createObject("Trees");
    watched.setActive(false);
    platform::GameObject& car = r.scene.createObject("Car");
    auto& show = car.addComponent<zones::CarShow>();
    show.t2 = &watched;
    for (const char* side : {"Left", "Right"}) {
        platform::GameObject& s = r.scene.createObject(side, &car);
        for (int i = 0; i < 6; ++i) r.scene.createObject("Crate", &s).setActive(false);
    }
    r.frames(3, kTick);
    // Crate 3 is one of the two that open later, so finding it off here shows that the reveal
    // waits for the watched object.
    EXPECT_FALSE(car.child(0)->child(3)->activeSelf());

    watched.setActive(true);
    r.frame(kTick);
    for (std::size_t side : {0u, 1u})
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(car.child(side)->child(i)->activeSelf(), i == 3 || i == 5) << side << i;
    // The component is gone once the load is shown, so the reveal happens once.
    EXPECT_EQ(car.getComponent<zones::CarShow>(), nullptr);
}

// The completion effect is cloned where child 2 stands, plays, and is gone a second later; the
// burst spreads and fades, whichever copy plays it.
TEST(ZoneLooks, APurchaseFlashesTheZone) {
    ZoneRig rig({{"Coin", 100}});
    rig.stepIn("Table1");
    // Table 1 costs 4 in the rig's price list: three coins here, and the fourth, on the next line,
    // completes the purchase.
    for (int i = 0; i < 3; ++i) rig.ticksToNextCoin();
    ASSERT_NE(rig.ticksToNextCoin(), -1);
    platform::GameObject* flash = nullptr;
    // Only scene roots are searched, so the zone's own "Effect" child is not mistaken for the
    // clone.
    for (const auto& root : rig.r.scene.roots())
        if (root->name() == "Effect") flash = root.get();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->activeSelf());
    const glm::vec3 effectAt = rig.at("Table1/Zone/Effect").transform().position();
    EXPECT_NEAR(glm::distance(flash->transform().position(), effectAt), 0, 1e-5);

    const auto& burst = *flash->child(0);
    const auto& look = *flash->getComponent<zones::ZoneFlash>();
    const float startAlpha = burst.getComponent<platform::MeshRenderer>()->color.a;
    rig.ticks(10);
    EXPECT_GT(burst.transform().localScale().x, look.fromScale.x);
    EXPECT_LT(burst.getComponent<platform::MeshRenderer>()->color.a, startAlpha);

    // Taken while the clone still lives; it turns false on destruction, when the plain pointer may
    // no longer be used.
    const platform::Ref<platform::GameObject> ref(flash);
    // With the 10 ticks above this makes 51, or 1.02 s, just past the effect's one second.
    rig.ticks(41);
    EXPECT_FALSE(ref) << "destroyed 1 s after the purchase";
}

glm::vec4 squareColour(const ZoneRig& rig, const std::string& spot) {
    return rig.at(spot + "/Zone/Price/Square").getComponent<platform::MeshRenderer>()->color;
}

float spread(const glm::vec4& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// Every kind on sale has a colour and a model of its own on the square; a zone the wallet
// cannot pay yet keeps its kind's hue but greyer, and brightens once the coins are there, from
// exactly what is left to pay.
TEST(ZoneLooks, EachKindHasItsColourAndModelAndDimsWhileTheWalletCannotPay) {
    const std::vector<std::string> spots = {"Juicer0",    "Table1",     "Cars",
                                            "WorkerSpot", "WaiterSpot", "ShoeSpot"};
    ZoneRig rich({{"Coin", 100}});
    std::vector<glm::vec4> colours;
    for (const std::string& spot : spots) {
        const auto& zone = rich.zoneOf(spot);
        ASSERT_TRUE(zone.gameObject().activeInHierarchy()) << spot;
        const glm::vec4 bright = zones::ZoneLook::colourOf(zone.offer());
        EXPECT_EQ(squareColour(rich, spot), bright) << spot;
        for (const glm::vec4& other : colours)
            EXPECT_GT(glm::distance(bright, other), 0.15f) << spot << " looks like another kind";
        colours.push_back(bright);
        const platform::GameObject* icon = rich.at(spot + "/Zone/Price").find("Icon");
        ASSERT_NE(icon, nullptr) << spot;
        // The shoe zone's own pair of shoes stands on its square instead.
        EXPECT_EQ(icon->children().empty(), spot == "ShoeSpot") << spot;
    }

    ZoneRig poor({{"Coin", 0}});
    for (const std::string& spot : spots) {
        const glm::vec4 bright = zones::ZoneLook::colourOf(poor.zoneOf(spot).offer());
        const glm::vec4 dim = squareColour(poor, spot);
        EXPECT_GT(glm::distance(dim, bright), 0.1f) << spot;
        EXPECT_LT(spread(dim), spread(bright)) << spot << " greyer";
    }

    const int left = std::stoi(poor.price("Table1"));
    for (const auto& [coins, lit] : {std::pair{left - 1, false}, std::pair{left, true}}) {
        ZoneRig rig({{"Coin", coins}});
        const glm::vec4 bright = zones::ZoneLook::colourOf(rig.zoneOf("Table1").offer());
        rig.ticks(1);  // the look follows the price a frame after the zone sets it
        EXPECT_EQ(squareColour(rig, "Table1") == bright, lit) << coins << " of " << left;
    }
}

// Standing on a zone with an empty wallet answers: the square shakes and flashes, the coin
// counter shakes sideways and flashes, both back at rest afterwards, at most once every kEvery
// seconds. The counter never swells with it, so the swell of coins arriving on it meanwhile
// reads apart and both end at rest. With coins in the wallet, or beside the zone, nothing
// refuses.
TEST(ZoneLooks, AnEmptyWalletShakesTheZoneAndTheCounter) {
    struct Case {
        int coins;
        const char* standOn;
        bool refuses;
    };
    const glm::vec2 rest(-320.f, 720.f);
    for (const Case c :
         {Case{0, "Table1", true}, Case{100, "Table1", false}, Case{0, nullptr, false}}) {
        ZoneRig rig({{"Coin", c.coins}});
        platform::GameObject& bar = rig.r.scene.createObject("CoinBar");
        bar.addComponent<platform::RectTransform>().setAnchoredPosition(rest);
        rig.r.scene.createObject("Icon", &bar).addComponent<platform::RectTransform>();
        platform::GameObject& counter = rig.r.scene.createObject("Count", &bar);
        counter.addComponent<platform::RectTransform>();
        shared::DisplayState::CoinText = &counter.addComponent<platform::Text>();
        rig.standOn(c.standOn);
        float shake = 0, counterShake = 0, barScale = 1, textScale = 1;
        constexpr double kStand = 2.0;
        for (int i = 0; i < static_cast<int>(kStand / kTick); ++i) {
            if (i == 10) shell::juice::bumpCounter();  // a coin from a table lands meanwhile
            rig.ticks(1);
            shake = std::max(shake,
                             std::abs(rig.at("Table1/Zone/Price").transform().localPosition().x));
            counterShake =
                std::max(counterShake, std::abs(bar.transform().localPosition().x - rest.x));
            barScale = std::max(barScale, bar.transform().localScale().x);
            textScale = std::max(textScale, counter.transform().localScale().x);
        }
        EXPECT_EQ(barScale, 1.f) << "the bar itself never swells";
        EXPECT_GT(textScale, 1.05f) << "the arriving coin's swell shows";
        const int refused = rig.zoneOf<zones::ZoneRefusal>("Table1").refused;
        if (!c.refuses) {
            EXPECT_EQ(refused, 0) << c.coins;
            EXPECT_EQ(counterShake, 0.f);
            continue;
        }
        EXPECT_GE(refused, 2);
        EXPECT_LE(refused, static_cast<int>(kStand / zones::ZoneRefusal::kEvery) + 1);
        EXPECT_GT(shake, 0.02f);
        EXPECT_GT(counterShake, 5.f);
        rig.standOn(nullptr);
        rig.ticks(static_cast<int>(zones::ZoneRefusal::kSeconds / kTick) + 2);
        EXPECT_EQ(refused, rig.zoneOf<zones::ZoneRefusal>("Table1").refused) << "stepped off";
        EXPECT_NEAR(rig.at("Table1/Zone/Price").transform().localPosition().x, 0.f, 1e-5);
        EXPECT_LT(glm::distance(glm::vec2(bar.transform().localPosition()), rest), 1e-4f);
        EXPECT_NEAR(counter.transform().localScale().x, 1.f, 1e-5);
        EXPECT_LT(glm::distance(counter.getComponent<platform::Text>()->color, glm::vec4(1.f)),
                  1e-5f);
    }
}

}  // namespace
}  // namespace zones_test
