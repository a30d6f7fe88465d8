/*
 * Checks a carrier's pile: how many items it holds, where they rest, how they are found and
 * counted, and how the label and the pose follow. Items become children of the hand, and their
 * sibling order is the stack order. Some effects come at once, such as the label after GetItem;
 * others need frames to run, so the tests step the clock before reading resting positions. Code
 * that takes an item detaches it itself and then calls Sorting to close the gap.
 */
#include <string>
#include <vector>

#include "platform/render_data/Animator.h"
#include "platform/ui/WorldLabel.h"
#include "production/ProductionTestSupport.h"

namespace production_test {
namespace {

using production::PlayerHand;
using production::SpawnType;

std::string labelText(Stations& s) {
    return s.object("Player/Model/MaxCvs/Count").getComponent<platform::WorldLabel>()->text;
}

TEST(PlayerHand, CapacityFollowsTheShoeLevelForThePlayerOnly) {
    struct Case {
        const char* carrier;
        int shoeLevel;
        int holds;
    };
    // The player holds 5 + 2 * shoeLevel, so level 3 gives 11; the worker and the waiter stay at
    // 5.
    for (const Case c : {Case{"Player", 0, 5}, Case{"Player", 1, 7}, Case{"Player", 3, 11},
                         Case{"Worker", 3, 5}, Case{"Waiter", 2, 5}}) {
        SCOPED_TRACE(std::string(c.carrier) + " at shoe level " + std::to_string(c.shoeLevel));
        Stations s;
        s.r.prefs().setInt("shoeLevel", c.shoeLevel);
        PlayerHand& hand = s.hand(c.carrier);
        int taken = 0;
        // The cap of 20 ends the loop if CanGet keeps returning true.
        while (hand.CanGet() && taken < 20) {
            hand.GetItem(&s.item(SpawnType::oriange));
            ++taken;
        }
        EXPECT_EQ(taken, c.holds);
        EXPECT_EQ(hand.handItemNum(), c.holds);
    }
}

TEST(PlayerHand, TheLabelCountsUpToMaxAndRidesAboveThePile) {
    Stations s;
    platform::GameObject& label = s.object("Player/Model/MaxCvs");
    s.ticks(1);
    EXPECT_FALSE(label.activeSelf());
    for (int n = 1; n <= 5; ++n) {
        s.hand("Player").GetItem(&s.item(SpawnType::tomato));
        EXPECT_TRUE(label.activeSelf());
        EXPECT_EQ(labelText(s), n < 5 ? std::to_string(n) + "/5" : "Max");
        // The label rises half a unit per item: three items put it at 1 + 0.5 * 3 = 2.5.
        EXPECT_FLOAT_EQ(label.transform().localPosition().y, 1.f + 0.5f * n);
    }
    // Staff piles keep no label: the worker's stays as the scene gave it.
    s.hand("Worker").GetItem(&s.item(SpawnType::tomato));
    EXPECT_FALSE(s.object("Worker/Model/MaxCvs").activeSelf());
}

TEST(PlayerHand, ItemsRestInStackOrderAndGapsCloseAfterSorting) {
    Stations s;
    platform::GameObject& bottom = s.item(SpawnType::oriange);
    platform::GameObject& middle = s.item(SpawnType::tomato);
    platform::GameObject& top = s.item(SpawnType::oriange);
    s.carry("Player", {&bottom, &middle, &top});
    s.seconds(0.6);
    EXPECT_EQ(top.transform().localPosition(), PlayerHand::restingPlace(2));
    EXPECT_EQ(top.transform().localPosition(), glm::vec3(0.f, 2.f, 0.5f));

    PlayerHand& hand = s.hand("Player");
    // Both bottom and top are oranges (kind 1); the lower one is returned.
    EXPECT_EQ(hand.PutItem(1), &bottom);
    EXPECT_EQ(hand.handItemNum(), 3);  // found, not taken
    bottom.setParent(nullptr);
    hand.Sorting();
    s.seconds(0.6);
    EXPECT_EQ(middle.siblingIndex(), 0);
    EXPECT_EQ(middle.transform().localPosition(), PlayerHand::restingPlace(0));
    EXPECT_EQ(top.transform().localPosition(), PlayerHand::restingPlace(1));
}

TEST(PlayerHand, KindCountsTellFruitFromJuiceAndShareOneList) {
    Stations s;
    PlayerHand& hand = s.hand("Player");
    EXPECT_EQ(hand.typeItem(), std::vector<int>({0, 0}));
    s.carry("Player", {&s.item(SpawnType::tomato, true), &s.item(SpawnType::oriange)});
    EXPECT_EQ(hand.typeItem(), std::vector<int>({0, 1}));
    EXPECT_EQ(hand.typeFinishItem(), std::vector<int>({1, 0}));
    // This refers to the hand's shared list, so a caller that needs the counts after another count
    // call must copy them first.
    const std::vector<int>& kept = hand.fnsItem();
    hand.typeItem();
    EXPECT_EQ(&kept, &hand.fixTypeItem);
    EXPECT_EQ(kept, std::vector<int>({0, 1}));  // refilled by the later call
}

TEST(PlayerHand, AMissedLookupStillRefreshesTheLabelATenthOfASecondLater) {
    Stations s;
    s.ticks(1);  // the stack's start refreshes the label once
    platform::GameObject& gone = s.item(SpawnType::tomato);
    s.carry("Player", {&s.item(SpawnType::tomato), &gone});
    gone.setParent(nullptr);  // taken away without telling the stack
    EXPECT_EQ(labelText(s), "2/5");
    // The pile holds only a raw tomato, so asking for tomato juice finds nothing. The label is
    // then read after 0.08 s and 0.12 s, on either side of the 0.1 s delay.
    EXPECT_EQ(s.hand("Player").PutFnsItem(0), nullptr);
    s.ticks(4);
    EXPECT_EQ(labelText(s), "2/5");
    s.ticks(2);
    EXPECT_EQ(labelText(s), "1/5");
}

TEST(PlayerHand, TheCarryingPoseFollowsThePileEveryFrame) {
    Stations s;
    auto& anm = s.component<platform::Animator>("Player/Model");
    platform::GameObject& fruit = s.item(SpawnType::oriange);
    s.carry("Player", {&fruit});
    EXPECT_TRUE(anm.getBool("Hand"));
    s.r.scene.destroyImmediate(fruit);
    // Taking an item sets the pose at once, while an emptied pile is noticed only when the next
    // frame runs.
    EXPECT_TRUE(anm.getBool("Hand"));
    s.ticks(1);
    EXPECT_FALSE(anm.getBool("Hand"));
}

}  // namespace
}  // namespace production_test
