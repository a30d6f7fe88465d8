#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/render_data/MeshRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/DisplayState.h"
#include "shell/Sounds.h"
#include "shell/juice/Floater.h"
#include "shell/juice/Juice.h"
#include "shell/juice/Place.h"
#include "zones/ZoneRefusal.h"
#include "zones/ZoneRig.h"

namespace {

using zones_test::kTick;
using zones_test::ZoneRig;

// The zones' level with what the rewards are drawn by: a main camera above the zones, the
// display's canvas with the juice layer, and a coin counter (icon, then text, on a bar).
struct JuiceRig : ZoneRig {
    platform::GameObject* layer = nullptr;
    platform::Text* counter = nullptr;

    explicit JuiceRig(const zones_test::Stored& stored) : ZoneRig(stored) {
        platform::GameObject& eye = r.scene.createObject("Eye");
        eye.setTag("MainCamera");
        eye.addComponent<platform::Camera>();
        eye.transform().setPosition({20.f, 25.f, -20.f});
        eye.transform().lookAt({20.f, 0.f, 0.f});
        platform::GameObject& canvas = r.scene.createObject("Canvas");
        canvas.addComponent<platform::Canvas>();
        canvas.addComponent<platform::RectTransform>();
        platform::GameObject& bar = r.scene.createObject("CoinBar", &canvas);
        bar.addComponent<platform::RectTransform>();
        bar.transform().setLocalPosition({-320.f, 720.f, 0.f});
        r.scene.createObject("CoinIcon", &bar).addComponent<platform::RectTransform>();
        platform::GameObject& text = r.scene.createObject("CoinText", &bar);
        text.addComponent<platform::RectTransform>();
        counter = &text.addComponent<platform::Text>();
        shared::DisplayState::CoinText = counter;
        layer = &r.scene.createObject("Juice", &canvas);
        layer->addComponent<platform::RectTransform>().sizeDelta = {1080.f, 1920.f};
        layer->addComponent<shell::juice::JuiceLayer>();
        ticks(1);
    }

    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& w : layer->children()) {
            const platform::GameObject* label = w->find("Label");
            out.push_back(label ? label->getComponent<platform::Text>()->text : w->name());
        }
        return out;
    }
    long long played(const char* sound) const {
        const auto& p = r.audio.played();
        const auto it = p.find(sound);
        return it == p.end() ? 0 : it->second;
    }
};

// Rewards are drawn beside the game and never feed back: with them on screen the zone takes
// its coins on the same ticks as without, one "-1" for each, a burst when the price is met.
TEST(Juice, AZoneShowsMinusOnePerCoinAndABurstWithoutChangingItsPace) {
    JuiceRig rig({{"Coin", 100}});
    rig.stepIn("Juicer0");  // the juicer costs 3
    std::vector<int> waits;
    for (int coin = 0; coin < 3; ++coin) {
        waits.push_back(rig.ticksToNextCoin());
        EXPECT_EQ(rig.shown().back(), coin < 2 ? "-1" : "Spark");
    }
    EXPECT_EQ(waits, (std::vector<int>{21, 20, 19}));
    const std::vector<std::string> all = rig.shown();
    EXPECT_EQ(std::count(all.begin(), all.end(), "-1"), 3);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Spark"), 10);
    EXPECT_EQ(rig.played(shell::sound::kPurchase), 1);

    // Paused, they hold where they are; running again, they are gone within a second.
    const std::size_t live = rig.layer->childCount();
    rig.r.setPaused(platform::PauseReason::Menu, true);
    rig.ticks(200);
    EXPECT_EQ(rig.layer->childCount(), live);
    rig.r.setPaused(platform::PauseReason::Menu, false);
    rig.ticks(50);
    EXPECT_EQ(rig.layer->childCount(), 0u);
}

// An empty wallet is answered by the zone's refusal, which is paced; the sound goes with each
// answer, not with every tick the zone would have taken a coin on.
TEST(Juice, AnEmptyWalletSoundsWithEachRefusalAndShowsNothing) {
    JuiceRig rig({{"Coin", 0}});
    rig.stepIn("Table0");
    rig.ticks(150);
    const int refused =
        rig.zoneOf("Table0").gameObject().getComponent<zones::ZoneRefusal>()->refused;
    EXPECT_GE(refused, 2);
    EXPECT_LT(refused, 10);
    EXPECT_EQ(rig.played(shell::sound::kCannotPay), refused);
    EXPECT_TRUE(rig.shown().empty()) << "nothing paid, nothing shown";
}

TEST(Juice, ACoinArcsToTheCounterWhichBumpsAndSettles) {
    JuiceRig rig({{"Coin", 0}});
    shell::juice::coinToCounter({20.f, 1.f, 0.f});
    ASSERT_EQ(rig.shown(), std::vector<std::string>{"CoinArc"});
    platform::GameObject& coin = *rig.layer->child(0);
    const glm::vec2 to = coin.getComponent<shell::juice::CoinArc>()->to;
    EXPECT_EQ(to, *shell::juice::counterPoint());
    float highest = -1e9f;
    float biggest = 0.f;
    while (rig.layer->childCount() > 0) {
        highest = std::max(highest, coin.transform().localPosition().y);
        EXPECT_EQ(rig.counter->transform().localScale(), glm::vec3(1.f)) << "not before it lands";
        rig.ticks(1);
    }
    EXPECT_GT(highest, to.y) << "the coin arcs above the counter on its way";
    for (int i = 0; i < 30; ++i) {
        rig.ticks(1);
        biggest = std::max(biggest, rig.counter->transform().localScale().x);
    }
    EXPECT_GT(biggest, 1.1f) << "the counter bumped";
    EXPECT_EQ(rig.counter->transform().localScale(), glm::vec3(1.f));
}

// A table or a tray answering a serve: its looks swell and come back to the very scale they
// had, however the pops overlap; what it touches with never changes size.
TEST(Juice, PopsComeBackToTheScaleTheyStartedFromAndLeaveCollidersAlone) {
    JuiceRig rig({});
    platform::GameObject& station = rig.r.scene.createObject("Station");
    platform::GameObject& look = rig.r.scene.createObject("Top", &station);
    look.addComponent<platform::MeshRenderer>();
    look.transform().setLocalScale({1.5f, 1.f, 1.1f});
    platform::GameObject& body = rig.r.scene.createObject("Body", &station);
    body.addComponent<platform::MeshRenderer>();
    body.addComponent<platform::BoxCollider>();

    shell::juice::pop(station);
    rig.ticks(4);
    EXPECT_GT(look.transform().localScale().x, 1.5f);
    shell::juice::pop(station);  // again, while swollen
    rig.ticks(2);
    shell::juice::pop(station);
    for (int i = 0; i < 30; ++i) {
        rig.ticks(1);
        EXPECT_EQ(body.transform().localScale(), glm::vec3(1.f));
    }
    EXPECT_EQ(look.transform().localScale(), glm::vec3(1.5f, 1.f, 1.1f));
}

}  // namespace
