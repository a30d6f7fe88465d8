#include <gtest/gtest.h>

#include "production/PlayerHand.h"
#include "production/PutDowm.h"
#include "production/SpawnFin.h"
#include "render/GamePicture.h"

namespace {

using production::SpawnType;

// tests/production/Picture.json: the player with a pile, juicer 0's installation with its
// tray, a tree and the bin.
struct ProductionPicture : rendertest::GamePicture {
    ProductionPicture() : GamePicture("production/Picture.json") {
        rt->prefs().setInt("buildLevel0", 1);
        load();
    }
};

bool orangeJuice(glm::u8vec3 c) {
    return c.r > 190 && c.g > 90 && c.g < 190 && c.b < 90;
}
// The counts are dark brown on the light floor and the orange tray.
bool labelInk(glm::u8vec3 c) {
    return c.r < 90 && c.g < 70 && c.b < 50;
}

TEST(ProductionPicture, JuiceStandsOnTheCounterAndTheTrayShowsItsCount) {
    ProductionPicture pic;
    SKIP_WITHOUT_OFFSCREEN_CONTEXT(pic);
    pic.seconds(0.1);
    auto& hand = *pic.rt->scene.find("Player/Model/Hand")->getComponent<production::PlayerHand>();
    for (int i = 0; i < 3; ++i) hand.GetItem(&pic.item(SpawnType::oriange));
    hand.GetItem(&pic.item(SpawnType::oriange, true));

    auto& juicer = *pic.rt->scene.find("Installation/Juicer")->getComponent<production::SpawnFin>();
    const glm::vec3 slot0 = pic.at("Installation/Juicer/Slot0");
    const render::Picture before = pic.picture("production-start");
    ASSERT_EQ(before.width, 540);
    const int emptyCounter = pic.around(before, slot0, 12, orangeJuice);
    for (int i = 0; i < 3; ++i) {
        juicer.Spawn(&pic.item(SpawnType::oriange), {});
        pic.seconds(0.4);
    }
    pic.picture("production-cutting");
    pic.seconds(3.5);
    EXPECT_EQ(juicer.finishNum, 3);
    const render::Picture after = pic.picture("production-juice");
    EXPECT_GT(pic.around(after, slot0, 12, orangeJuice), emptyCounter + 40);

    // The tray's "0/8" over its board, and the pile's "4/5" over the player's pile.
    EXPECT_GT(pic.around(after, pic.at("Installation/Tray/Count"), 20, labelInk), 20);
    EXPECT_GT(pic.around(after, pic.at("Player/Model/MaxCvs/Count"), 20, labelInk), 20);
}

}  // namespace
