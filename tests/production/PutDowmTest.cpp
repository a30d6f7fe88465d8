#include <string>

#include "platform/ui/WorldLabel.h"
#include "production/ProductionTestSupport.h"
#include "production/PutDowm.h"
#include "production/SpawnFin.h"

namespace production_test {
namespace {

using production::PutDowm;
using production::SpawnFin;
using production::SpawnType;

// The fixture's tray takes oranges (kind 1) and feeds juicer 0.
const glm::vec3 kAtTray{0.f, 0.f, 2.6f};

PutDowm& tray(Stations& s) {
    return s.component<PutDowm>("Installation/Tray");
}
std::string trayText(Stations& s) {
    return s.component<platform::WorldLabel>("Installation/Tray/Count").text;
}
const platform::GameObject* onTray(Stations& s, int slot) {
    return s.object("Installation/Tray").child(slot)->child(0);
}

TEST(PutDowm, TakesOnlyItsKindAndTheRestOfThePileSlidesDown) {
    Stations s;
    s.ticks(20);
    platform::GameObject& bottom = s.item(SpawnType::tomato);
    platform::GameObject& orange = s.item(SpawnType::oriange);
    platform::GameObject& top = s.item(SpawnType::tomato);
    s.carry("Player", {&bottom, &orange, &top});
    s.place("Player", kAtTray);
    s.ticks(2);
    EXPECT_EQ(tray(s).count, 1);
    EXPECT_EQ(onTray(s, 0), &orange);
    EXPECT_EQ(trayText(s), "1/8");
    s.seconds(0.6);
    EXPECT_EQ(s.hand("Player").handItemNum(), 2);
    EXPECT_EQ(top.transform().localPosition(), production::PlayerHand::restingPlace(1));
    EXPECT_EQ(orange.transform().position(),
              s.object("Installation/Tray").child(0)->transform().position());
    EXPECT_EQ(tray(s).count, 0);  // fed to the juicer meanwhile
}

TEST(PutDowm, HoldsEightAndShowsItsFullSign) {
    Stations s;
    s.r.prefs().setInt("shoeLevel", 2);  // a pile of nine
    s.ticks(20);
    s.juicer().spawnNum = s.juicer().capacity();  // a full juicer keeps the tray's fruit there
    for (int i = 0; i < 9; ++i) s.hand("Player").GetItem(&s.item(SpawnType::oriange));
    s.place("Player", kAtTray);
    s.ticks(1 + 8 * 11);
    EXPECT_EQ(tray(s).count, 8);
    EXPECT_EQ(trayText(s), "8/8");
    s.ticks(1);
    EXPECT_TRUE(s.object("Installation/Tray/Full").activeSelf());
    s.ticks(40);
    EXPECT_EQ(tray(s).count, 8);
    EXPECT_EQ(s.hand("Player").handItemNum(), 1);
    EXPECT_FALSE(tray(s).CanPut());
}

TEST(PutDowm, FeedsElevenTicksAfterTheFirstFruitThenEveryHundredAndTwentyOne) {
    Stations s;
    s.ticks(20);
    platform::GameObject& first = s.item(SpawnType::oriange);
    platform::GameObject& second = s.item(SpawnType::oriange);
    platform::GameObject& third = s.item(SpawnType::oriange);
    s.carry("Player", {&first, &second, &third});
    s.place("Player", kAtTray);
    s.ticks(2);  // the contact begins, then the first put-down
    ASSERT_EQ(tray(s).count, 1);
    s.ticks(10);
    EXPECT_EQ(s.juicer().spawnNum, 0);
    // Eleven ticks on the first fruit is fed, and in the same tick the second is put down.
    s.ticks(1);
    EXPECT_EQ(s.juicer().spawnNum, 1);
    EXPECT_EQ(tray(s).count, 1);
    s.ticks(11);
    ASSERT_EQ(tray(s).count, 2);
    EXPECT_EQ(trayText(s), "2/8");

    s.ticks(109);
    EXPECT_EQ(s.juicer().spawnNum, 1);
    s.ticks(1);  // 121 ticks after the first feed: the newest fruit goes
    EXPECT_EQ(s.juicer().spawnNum, 2);
    EXPECT_EQ(tray(s).count, 1);
    EXPECT_EQ(onTray(s, 0), &second);
    EXPECT_EQ(third.parent(), s.object("Installation/Tray").child(1));  // until the juicer moves it
    EXPECT_EQ(trayText(s), "2/8");  // the text follows 0.51 s later
    s.ticks(25);
    EXPECT_EQ(trayText(s), "2/8");
    s.ticks(1);
    EXPECT_EQ(trayText(s), "1/8");

    s.ticks(120 - 26);
    EXPECT_EQ(s.juicer().spawnNum, 2);
    s.ticks(1);
    EXPECT_EQ(s.juicer().spawnNum, 3);
    EXPECT_EQ(tray(s).count, 0);
}

// A fed fruit stays in its tray slot until the juicer takes it in half a second later; a fruit
// put down meanwhile lands in that same slot, and the next feed must take the new one.
TEST(PutDowm, AFruitPutDownRightAfterAFeedIsFedItselfAndOnlyOnce) {
    Stations s;
    s.ticks(20);
    platform::GameObject& first = s.item(SpawnType::oriange);
    platform::GameObject& second = s.item(SpawnType::oriange);
    s.carry("Player", {&first});
    s.place("Player", kAtTray);
    s.ticks(2 + 11);
    ASSERT_EQ(s.juicer().spawnNum, 1);
    ASSERT_EQ(tray(s).count, 0);
    s.carry("Player", {&second});
    s.ticks(2);
    ASSERT_EQ(tray(s).count, 1);
    EXPECT_EQ(first.parent(), second.parent());  // both in tray slot 0
    s.ticks(11);
    EXPECT_EQ(s.juicer().spawnNum, 2);
    EXPECT_EQ(tray(s).count, 0);
    s.seconds(1.0);
    EXPECT_EQ(s.object("Installation/Tray").child(0)->childCount(), 0u);
    EXPECT_EQ(first.parent()->parent(), &s.object("Installation/Juicer"));
    EXPECT_EQ(second.parent()->parent(), &s.object("Installation/Juicer"));
    EXPECT_NE(first.parent(), second.parent());
}

TEST(PutDowm, AFullJuicerLeavesTheFruitWaitingAndTheNewestGoesFirstOnceThereIsRoom) {
    Stations s;
    s.ticks(20);
    SpawnFin& j = s.juicer();
    j.spawnNum = j.capacity();
    platform::GameObject& older = s.item(SpawnType::oriange);
    platform::GameObject& newer = s.item(SpawnType::oriange);
    s.carry("Player", {&older, &newer});
    s.place("Player", kAtTray);
    s.ticks(13);
    s.sendAway("Player");
    s.ticks(300);
    EXPECT_EQ(tray(s).count, 2);
    EXPECT_GT(tray(s).spawnTime, 300);
    --j.spawnNum;  // a juice was taken
    s.ticks(1);
    EXPECT_EQ(tray(s).count, 1);
    EXPECT_EQ(onTray(s, 0), &older);
    EXPECT_EQ(j.spawnNum, j.capacity());
    s.seconds(0.6);
    EXPECT_EQ(newer.parent()->parent(), &s.object("Installation/Juicer"));
}

TEST(PutDowm, AFruitWhoseModelIsNamedMgLiesTurnedOnTheTray) {
    Stations s;
    s.ticks(20);
    tray(s).finType = 0;
    s.juicer().spawnNum = s.juicer().capacity();
    platform::GameObject& plain = s.item(SpawnType::tomato);
    platform::GameObject& mg = s.item(SpawnType::tomato);
    mg.child(0)->setName("mg");
    s.carry("Player", {&plain, &mg});
    s.place("Player", kAtTray);
    s.ticks(13);
    ASSERT_EQ(tray(s).count, 2);
    EXPECT_EQ(plain.transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
    const glm::quat turned = platform::Transform::quatFromEuler({0.f, 45.f, -90.f});
    EXPECT_NEAR(std::abs(glm::dot(mg.transform().localRotation(), turned)), 1.f, 1e-5f);
}

TEST(PutDowm, ACarrierWithoutItsKindLosesNothing) {
    Stations s;
    s.ticks(20);
    s.carry("Worker", {&s.item(SpawnType::tomato), &s.item(SpawnType::tomato, true)});
    s.place("Worker", kAtTray);
    s.ticks(30);
    EXPECT_EQ(s.hand("Worker").handItemNum(), 2);
    EXPECT_EQ(tray(s).count, 0);
    EXPECT_EQ(trayText(s), "0/8");  // as the scene gives it: nothing was put down yet
}

}  // namespace
}  // namespace production_test
