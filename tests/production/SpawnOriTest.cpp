#include <string>

#include "production/ProductionTestSupport.h"
#include "production/SpawnOri.h"

namespace production_test {
namespace {

using production::SpawnOri;
using production::SpawnType;

// The orange tree of the fixture's spot, at world (0.8, 0, 40); its fruit slots are children
// 0 to 3.
constexpr const char* kTree = "Spot/OrangeTree";
const glm::vec3 kAtTree{0.8f, 0.f, 40.f};

const platform::GameObject* fruitIn(const Stations& s, int slot) {
    return s.object(kTree).child(slot)->child(0);
}

// Grows the tree's slots full and lets the fruit ripen.
void growFull(Stations& s) {
    SpawnOri& tree = s.component<SpawnOri>(kTree);
    for (int i = 0; i < tree.maxCount; ++i) {
        tree.spawnTime = tree.maxSpawnTime;
        s.ticks(1);
    }
    s.seconds(0.6);
}

TEST(SpawnOri, GrowsAFruitOnItsFirstTickAndAnotherEveryFourHundred) {
    Stations s;
    s.ticks(1);
    const platform::GameObject* first = fruitIn(s, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "wait");
    EXPECT_TRUE(isFruit(*first, SpawnType::oriange));
    EXPECT_LT(first->transform().localScale().x, 0.1f);   // the grow tween's first step
    EXPECT_TRUE(s.component<SpawnOri>(kTree).CanTake());  // growing fruit counts

    s.ticks(23);
    EXPECT_EQ(first->name(), "wait");
    s.ticks(1);  // 0.5 s grown
    EXPECT_EQ(first->name(), "oriange");
    EXPECT_EQ(first->transform().localScale(), glm::vec3(1.f));

    s.ticks(400 - 25);
    EXPECT_EQ(fruitIn(s, 1), nullptr);
    s.ticks(1);
    ASSERT_NE(fruitIn(s, 1), nullptr);
    EXPECT_EQ(fruitIn(s, 2), nullptr);
    // The tomato plant of the same spot grows its own kind.
    const platform::GameObject* tomato = s.object("Spot/TomatoTree").child(0)->child(0);
    ASSERT_NE(tomato, nullptr);
    EXPECT_TRUE(isFruit(*tomato, SpawnType::tomato));
}

TEST(SpawnOri, HandsOverTheLowestRipeFruitsOnePerElevenTicksWhileThereIsRoom) {
    Stations s;
    growFull(s);
    const platform::GameObject* slot0 = fruitIn(s, 0);
    const platform::GameObject* slot1 = fruitIn(s, 1);
    const platform::GameObject* slot2 = fruitIn(s, 2);
    // Room for two: three items already carried.
    s.carry("Player",
            {&s.item(SpawnType::tomato), &s.item(SpawnType::tomato), &s.item(SpawnType::tomato)});
    s.place("Player", kAtTree);
    production::PlayerHand& hand = s.hand("Player");
    s.ticks(1);  // the contact begins: nothing yet
    EXPECT_EQ(hand.handItemNum(), 3);
    s.ticks(1);  // first persisting contact, the interval long over
    EXPECT_EQ(hand.handItemNum(), 4);
    EXPECT_EQ(hand.gameObject().child(3), slot0);
    s.ticks(10);
    EXPECT_EQ(hand.handItemNum(), 4);
    s.ticks(1);
    EXPECT_EQ(hand.handItemNum(), 5);
    EXPECT_EQ(hand.gameObject().child(4), slot1);
    s.ticks(60);
    EXPECT_EQ(hand.handItemNum(), 5);
    EXPECT_EQ(fruitIn(s, 2), slot2);
    // Turning a full stack away does not reset the hand-over counter.
    EXPECT_EQ(s.component<SpawnOri>(kTree).waitTime, 60);
}

TEST(SpawnOri, ASlotEmptiedAfterALongWaitRegrowsOnTheNextTick) {
    Stations s;
    growFull(s);
    s.ticks(500);  // full for longer than the growth interval
    s.place("Player", kAtTree);
    s.ticks(2);
    ASSERT_EQ(s.hand("Player").handItemNum(), 1);
    // Taken in the contact of this tick; the next tick grows its replacement.
    EXPECT_EQ(fruitIn(s, 0), nullptr);
    s.ticks(1);
    ASSERT_NE(fruitIn(s, 0), nullptr);
    EXPECT_EQ(fruitIn(s, 0)->name(), "wait");
}

TEST(SpawnOri, GrowingFruitIsNeverHandedOver) {
    Stations s;
    s.place("Worker", kAtTree);
    s.ticks(20);  // the first fruit ripens after half a second
    EXPECT_EQ(s.hand("Worker").handItemNum(), 0);
    s.ticks(10);
    EXPECT_EQ(s.hand("Worker").handItemNum(), 1);  // staff are served like the player
}

}  // namespace
}  // namespace production_test
