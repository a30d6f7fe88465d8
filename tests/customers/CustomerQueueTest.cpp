/*
 * Plays the customer queues tick by tick: customers arrive, walk to a slot, sit, move up and
 * leave, and a table is served. Time passes only through the scene's tick and seconds calls, so
 * each check follows from the time added up so far. Arrivals come from a chain per open table with
 * a two second beat, and key A sends the seated customer away. Several cases stop just before and
 * just after a due moment to pin it down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "customers/ServiceScene.h"

namespace customers_test {
namespace {

using Seat = std::pair<int, int>;  // queue, slot

void pressA(ServiceScene& s) {
    // The event is only queued here, so a tick must follow before its effect can be checked.
    s.r.input.queue(platform::InputEvent{platform::InputEvent::Kind::Key, {}, "A"});
}

// Where each new customer went, with the second of its arrival.
struct Arrival {
    // The queue counts from 1 and the slot from 0.
    Seat seat;
    int second;
    friend bool operator==(const Arrival&, const Arrival&) = default;
};

TEST(CustomerQueue, ArrivalsComeTwoSecondsApartAndFillTheEarlierQueueFirst) {
    ServiceScene s(2, 3);
    s.openTable(0);
    std::vector<Arrival> arrivals;
    std::vector<platform::GameObject*> known;
    for (int t = 0; t < ticksIn(9); ++t) {
        // Opened a second after the first table, so the chains bring customers at 0, 2, 4 and at
        // 1, 3, 5 seconds. The loop runs on to 9 s to show that full queues get nobody more.
        if (t == ticksIn(1)) ServiceScene::open(s.addTable(1));
        s.tick();
        for (int q = 1; q <= 2; ++q)
            for (int slot = 0; slot < 3; ++slot) {
                platform::GameObject* c = s.customerAt(q - 1, slot);
                // A customer is known by its address, so it is recorded once, on the first tick it
                // holds a slot. Nobody leaves in this case, so no address can be used again.
                if (c && std::find(known.begin(), known.end(), c) == known.end()) {
                    known.push_back(c);
                    // Adding 0.5 before the cut rounds to the nearest second, so an arrival at
                    // 2.02 s counts as 2.
                    arrivals.push_back({{q, slot}, static_cast<int>(t * kTick + 0.5)});
                }
            }
    }
    // The second table registers at 1 s and brings one in at once, into the first queue; the
    // two chains then alternate every second until both queues are full.
    const std::vector<Arrival> expected = {{{1, 0}, 0}, {{1, 1}, 1}, {{1, 2}, 2},
                                           {{2, 0}, 3}, {{2, 1}, 4}, {{2, 2}, 5}};
    EXPECT_EQ(arrivals, expected);
}

TEST(CustomerQueue, ACustomerWalksFiveSecondsToItsSlotAndThenOpensTheBubble) {
    ServiceScene s(1, 3);
    customers::TableNeed& table = s.openTable(0);
    s.tick();
    // The slot belongs to the customer from its arrival on, so this finds it while it is still
    // walking.
    platform::GameObject* first = s.seated(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ServiceScene::param(first, "Walk"));
    const glm::vec3 seat = s.queue(1)->child(0)->transform().position();
    EXPECT_GT(glm::distance(first->transform().position(), seat), 5.f);
    // Together with the next step this brackets the five second walk: still under way at about 4.9
    // s, over at about 5.1 s.
    s.seconds(4.9);
    EXPECT_FALSE(table.freshOpen);
    EXPECT_TRUE(ServiceScene::param(first, "Walk"));
    s.seconds(0.2);
    EXPECT_TRUE(table.freshOpen);
    EXPECT_FALSE(ServiceScene::param(first, "Walk"));
    EXPECT_NEAR(glm::distance(first->transform().position(), seat), 0.f, 1e-4f);
}

TEST(CustomerQueue, KeyASendsTheSeatedCustomerOutAndAFullLineMovesUpWithANewArrival) {
    ServiceScene s(1, 3);
    customers::TableNeed& table = s.openTable(0);
    // The third customer comes at 4 s and walks until 9 s, so by now the whole line stands still.
    s.seconds(10);
    platform::GameObject* leaving = s.seated(0);
    platform::GameObject* second = s.customerAt(0, 1);
    platform::GameObject* third = s.customerAt(0, 2);
    const std::vector<int> order = table.needList;
    // The raw pointer would dangle once the customer is destroyed. The reference turns empty
    // instead and can still be tested at the end.
    const platform::Ref<platform::GameObject> leavingRef(leaving);
    // Only the one at the table sits; the line behind stands.
    EXPECT_TRUE(ServiceScene::param(leaving, "Sit"));
    EXPECT_FALSE(ServiceScene::param(second, "Sit"));
    EXPECT_FALSE(ServiceScene::param(third, "Sit"));

    pressA(s);
    s.tick();
    // Within the same tick the leaver is moved from its slot to the spawner, which frees the seat
    // for the second customer.
    EXPECT_EQ(leaving->parent(), &s.spawner->gameObject());
    EXPECT_FALSE(ServiceScene::param(leaving, "Sit")) << "gets up to leave";
    EXPECT_FLOAT_EQ(ServiceScene::speed(leaving), 0.6f);
    EXPECT_EQ(s.seated(0), second);
    EXPECT_EQ(s.customerAt(0, 1), third);
    EXPECT_TRUE(ServiceScene::param(second, "Walk"));
    platform::GameObject* newcomer = s.customerAt(0, 2);
    ASSERT_NE(newcomer, nullptr) << "a full line brings a new customer at once";
    EXPECT_NE(newcomer, third);
    EXPECT_EQ(table.needList, order) << "no payment, no new order";
    EXPECT_FALSE(table.money);

    s.seconds(1.02);
    EXPECT_FALSE(ServiceScene::param(second, "Walk")) << "moving up takes a second";
    EXPECT_TRUE(ServiceScene::param(second, "Sit")) << "and sits down at the table";
    EXPECT_FALSE(ServiceScene::param(third, "Sit"));
    s.seconds(4);
    EXPECT_EQ(s.waiting(0), 3) << "the new chain ends on a full line";

    // About 10 s after the key the leaver has reached the spawner but still exists; it is gone 0.1
    // s later.
    s.seconds(5);
    ASSERT_TRUE(leavingRef);
    EXPECT_NEAR(glm::distance(leaving->transform().position(), ServiceScene::kSpawner), 0.f, 0.05f);
    s.seconds(0.1);
    EXPECT_FALSE(leavingRef);
}

TEST(CustomerQueue, ALineWithAGapMovesUpAndLeavesTheFillingToTheRunningChain) {
    ServiceScene s(1, 3);
    s.openTable(0);
    s.seconds(2.5);  // two customers, the next due at 4 s
    ASSERT_EQ(s.waiting(0), 2);
    platform::GameObject* second = s.customerAt(0, 1);
    pressA(s);
    s.tick();
    EXPECT_EQ(s.seated(0), second);
    EXPECT_EQ(s.waiting(0), 1) << "no new arrival";
    // This reaches about 3.9 s and the next step 4.1 s, so the arrival due at 4 s comes on its old
    // beat, unmoved by the key.
    s.seconds(1.4);
    EXPECT_EQ(s.waiting(0), 1);
    s.seconds(0.2);
    EXPECT_EQ(s.waiting(0), 2);
    s.seconds(2);
    EXPECT_EQ(s.waiting(0), 3);
    // Two more beats pass without a fourth customer, so the chain has ended on the full line.
    s.seconds(4);
    EXPECT_EQ(s.waiting(0), 3);
}

TEST(CustomerQueue, AnEmptySeatCheersAndTakesNothingAndAStrangerCountsAsTheFirstTable) {
    ServiceScene s(2, 2);
    customers::TableNeed& table = s.openTable(0);
    s.tick();
    pressA(s);  // the only customer leaves; the next comes at 2 s
    s.tick();
    ASSERT_EQ(s.seated(0), nullptr);

    table.CustomerCome(0, 1, 3);
    Carrier c = s.carrier();
    s.giveJuice(c, 1);
    c.moveTo(ServiceScene::atTable(0));
    s.tick(12);  // the table has waited its 11 ticks since it started
    // The single juice handed over has met this need.
    ASSERT_EQ(table.needList[1], 0);
    c.moveTo(ServiceScene::kFarAway);
    s.seconds(1.1);
    ASSERT_NE(table.gameObject().child(2), nullptr);
    EXPECT_EQ(table.gameObject().child(2)->childCount(), 1u) << "nobody took the items";
    EXPECT_TRUE(table.money) << "the table is paid all the same";

    s.seconds(1);  // the next customer sits down
    platform::GameObject* next = s.seated(0);
    ASSERT_NE(next, nullptr);
    platform::GameObject& loose = s.r.scene.createObject("Loose");
    customers::TableNeed& stranger = loose.addComponent<customers::TableNeed>();
    // The call is made directly, and the animation flag on the customer in the first queue shows
    // which table was chosen.
    s.spawner->CustomerActor(stranger);
    EXPECT_TRUE(ServiceScene::param(next, "Win")) << "an unregistered table is the first";
}

}  // namespace
}  // namespace customers_test
