/*
 * Checks how a table takes juices, pays, orders again, and what becomes of coins in flight when a
 * run or level ends. Tests place a known order with CustomerCome, move a loaded carrier into
 * reach, and read needList, money, the pile and the saved Coin after counted ticks. completeOrder
 * and paidTable bring a table to the served and the paid state. Two clocks matter: completion
 * brings coins after 1 s and the next order after 2 s, while collection starts the flights and
 * removes their container after 3 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "customers/ServiceScene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "shell/M_Level.h"
#include "support/TempFolder.h"

namespace customers_test {
namespace {

using customers::TableNeed;

int coins(ServiceScene& s) {
    return s.r.prefs().getInt("Coin", 0);
}
platform::GameObject* pile(const TableNeed& t) {
    return t.gameObject().child(1);
}
// Looked up anew on each call, because the served items are handed to the customer as one object
// and then no longer hang under the table.
platform::GameObject* served(const TableNeed& t) {
    return t.gameObject().child(2);
}

// Serves `order` (tomato, orange) from a player carrying exactly that and walks away: the
// order completes at once, its coins lie on the table one second later.
void completeOrder(ServiceScene& s, TableNeed& table, int tomato, int orange, int tip) {
    const int num = table.num();
    // Replaces whatever the table ordered by itself, so the amounts and the tip are known.
    table.CustomerCome(tomato, orange, tip);
    Carrier c = s.carrier();
    for (int i = 0; i < tomato; ++i) s.giveJuice(c, 0);
    for (int i = 0; i < orange; ++i) s.giveJuice(c, 1);
    c.moveTo(ServiceScene::atTable(num));
    // Twelve ticks per item cover the 11-tick rhythm with some to spare: three items are gone by
    // tick 24 of 36. Stopping at the tick that empties the order lets callers count their times
    // from completion.
    for (int i = 0; i < 12 * (tomato + orange) && (table.needList[0] || table.needList[1]); ++i)
        s.tick();
    // Out of reach before the coins appear, otherwise this player would collect them. The carrier
    // stays in the scene, so tests that add another have two.
    c.moveTo(ServiceScene::kFarAway);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(table.needList, (std::vector<int>{0, 0}));
}

// Table 0 with `n` coins of a served order waiting on it.
TableNeed& paidTable(ServiceScene& s, int n) {
    TableNeed& table = s.openTable(0);
    s.tick();
    // The pile holds one coin fewer than the tip, hence n + 1: a tip of 6 leaves 5 coins.
    completeOrder(s, table, 0, 1, n + 1);
    // Past the payment at 1 s but short of the next order at 2 s.
    s.seconds(1.1);
    EXPECT_EQ(pile(table)->childCount(), static_cast<std::size_t>(n));
    return table;
}

TEST(TableService, ServesFromStartKindZeroFirstOneItemEveryElevenTicks) {
    ServiceScene s(1, 3);
    TableNeed& table = s.openTable(0);
    s.tick();
    EXPECT_EQ(table.needList.size(), 2u);
    EXPECT_TRUE(table.cus);
    table.CustomerCome(1, 2, 7);
    Carrier c = s.carrier();
    // An orange lies on top and the only tomato in the middle, so serving the tomato first shows
    // that the order's kinds decide, not the top of the pile.
    s.giveJuice(c, 1);
    s.giveJuice(c, 0);
    s.giveJuice(c, 1);
    s.tick(30);
    c.moveTo(ServiceScene::atTable(0));

    std::vector<int> takenAt;
    std::vector<std::vector<int>> orders = {table.needList};
    for (int t = 1; t <= 40; ++t) {
        s.tick();
        // Logs each change with its tick, so both the rhythm and the sequence of amounts can be
        // compared as whole lists.
        if (orders.back() != table.needList) {
            takenAt.push_back(t);
            orders.push_back(table.needList);
        }
    }
    // The first tick touches (the contact begins), the next one takes; then one every 11.
    EXPECT_EQ(takenAt, (std::vector<int>{2, 13, 24}));
    EXPECT_EQ(orders, (std::vector<std::vector<int>>{{1, 2}, {0, 2}, {0, 1}, {0, 0}}));
    EXPECT_FALSE(table.freshOpen) << "no customer has reached the table yet";
    EXPECT_EQ(c.stack->handItemNum(), 0);

    // The last item went on tick 24 and the loop ran to 40, so this is about 0.82 s after
    // completion: the items have settled, and the hand-over at about 1 s has not yet taken them
    // away.
    s.seconds(0.5);
    ASSERT_NE(served(table), nullptr);
    ASSERT_EQ(served(table)->childCount(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(served(table)->child(k)->transform().localPosition().y, 1.8f + 0.5f * k, 1e-4f);
}

// A newcomer brings the juice up the queue and stops beside the seated customer, facing the
// table; that must serve as well as the walkway side does.
TEST(TableService, ServesFromTheWalkwayAndFromBesideTheQueue) {
    const struct {
        const char* where;
        glm::vec3 at;
    } cases[] = {
        {"walkway side", ServiceScene::kAtTable},
        {"beside the queue, right", {0.9f, 0.f, -2.15f}},
        {"beside the queue, left", {-0.9f, 0.f, -2.15f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // A new scene for each spot, so no order, contact or pile carries over from the one
        // before.
        ServiceScene s(1, 3);
        TableNeed& table = s.openTable(0);
        s.tick();
        table.CustomerCome(0, 1, 1);
        Carrier carrier = s.carrier();
        s.giveJuice(carrier, 1);
        s.tick(30);
        // The hand's trigger reaches 0.3 + 0.1 + 0.7 = 1.1 ahead of the root, so from z = -2.15 it
        // extends to -1.05, past the first slot at -1.3.
        carrier.moveTo(c.at);
        s.tick(30);
        EXPECT_EQ(table.needList, (std::vector<int>{0, 0}));
        EXPECT_EQ(carrier.stack->handItemNum(), 0);
    }
}

TEST(TableService, OnlyThePlayerCollectsCoinsAndCollectsBeforeServing) {
    for (const char* who : {"Player", "Waiter", "Worker"}) {
        SCOPED_TRACE(who);
        ServiceScene s(1, 3);
        TableNeed& table = s.openTable(0);
        s.tick();
        completeOrder(s, table, 0, 1, 4);
        s.seconds(2.1);  // paid after 1 s, the next order placed after 2 s
        ASSERT_TRUE(table.money);
        ASSERT_EQ(pile(table)->childCount(), 3u);
        // Placed after the table's own order at 2 s, which would otherwise overwrite it.
        table.CustomerCome(0, 2, 6);

        Carrier c = s.carrier(who);
        s.giveJuice(c, 1);
        s.giveJuice(c, 1);
        c.moveTo(ServiceScene::atTable(0));
        s.tick(2);  // touch, then the first persisting contact
        const bool player = std::string(who) == "Player";
        // Only the player clears the money flag; a waiter or worker leaves the three coins and
        // serves at once.
        EXPECT_EQ(table.money, !player);
        EXPECT_EQ(pile(table)->childCount(), player ? 0u : 3u);
        EXPECT_EQ(table.needList[1], player ? 2 : 1) << "the collecting tick serves nothing";
        // One serving interval later the player has given the first juice (2 to 1) and the others
        // their second (1 to 0).
        s.tick(11);
        EXPECT_EQ(table.needList[1], player ? 1 : 0);
    }
}

TEST(TableService, TheSeatedCustomerTakesTheItemsBeforeTheLineMovesUp) {
    ServiceScene s(1, 3);
    TableNeed& table = s.openTable(0);
    s.seconds(10);  // three arrivals 2 s apart, each walking 5 s
    platform::GameObject* first = s.seated(0);
    platform::GameObject* second = s.customerAt(0, 1);
    ASSERT_TRUE(first && second && s.customerAt(0, 2));
    // Outlives the object: it turns false once the customer is destroyed, which the end of the
    // test relies on.
    const platform::Ref<platform::GameObject> firstRef(first);

    completeOrder(s, table, 0, 2, 5);
    EXPECT_TRUE(ServiceScene::param(first, "Win"));
    const platform::GameObject* emoji = nullptr;
    int emojis = 0;
    // Searched by name, since the customer's model has children of its own and a second emoji must
    // be noticed.
    for (const auto& child : first->children())
        if (child->name() == "Emoji") {
            emoji = child.get();
            ++emojis;
        }
    ASSERT_EQ(emojis, 1) << "one emoji over the cheering customer";
    EXPECT_EQ(emoji->transform().localPosition(), glm::vec3(0.f, 2.f, 0.f));
    // The emoji holds several pictures, of which exactly one may be switched on.
    int shown = 0;
    for (const auto& picture : emoji->children()) shown += picture->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    // Taken before the hand-over, while the items are still the table's child 2.
    const platform::Ref<platform::GameObject> items(served(table));
    // A long frame brings the hand-over timer and the payment due in the same frame.
    s.tick(45);
    // 45 ticks are 0.9 s, so this frame reaches 1.0 s after completion. If the line moved up
    // before the hand-over, the second customer would get the items.
    s.r.frame(0.1);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->parent(), first) << "the served items went to the customer who ordered";
    EXPECT_TRUE(ServiceScene::param(first, "Hand"));
    EXPECT_EQ(first->parent(), &s.spawner->gameObject()) << "and who is leaving";
    EXPECT_FLOAT_EQ(ServiceScene::speed(first), 0.6f);
    EXPECT_EQ(s.seated(0), second) << "the next one moves up";
    EXPECT_TRUE(table.money);
    ASSERT_EQ(pile(table)->childCount(), 4u);
    // The coins are stacked downwards: -0.175, -0.35, -0.525 and -0.7.
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(pile(table)->child(c)->transform().localPosition().y, -0.175f * (c + 1), 1e-5f);
    EXPECT_TRUE(pile(table)->activeSelf());

    // A copy of the empty order. One more second brings the clock to 2 s after completion, when
    // the next order is due.
    const std::vector<int> paid = table.needList;
    s.seconds(1);
    EXPECT_NE(table.needList, paid) << "the next order is placed 2 s after completion";
    EXPECT_EQ(table.needList[0], 0) << "level 1 orders orange only";

    s.seconds(8);
    EXPECT_TRUE(firstRef) << "still walking out 9 s after leaving";
    s.seconds(1.2);
    EXPECT_FALSE(firstRef) << "gone 10.1 s after leaving, with what it carried";
    // The items hang under the customer, so they are destroyed along with it.
    EXPECT_FALSE(items);
}

// The next order is placed by a call due 2 s after the last item was taken: it shows in the
// frame that reaches that time, not a frame sooner.
TEST(TableService, TheNextOrderComesTwoSecondsAfterCompletion) {
    ServiceScene s(1, 3);
    TableNeed& table = s.openTable(0);
    s.tick(20);
    table.CustomerCome(0, 1, 3);
    Carrier c = s.carrier();
    s.giveJuice(c, 1);
    c.moveTo(ServiceScene::atTable(0));
    // Stops on the very tick that takes the juice, so the time read below is the moment of
    // completion.
    for (int i = 0; i < 30 && table.needList[1] != 0; ++i) s.tick();
    ASSERT_EQ(table.needList[1], 0);
    const double completed = s.r.time.time;
    c.moveTo(ServiceScene::kFarAway);
    while (table.needList == std::vector<int>{0, 0} && s.r.time.time < completed + 3) s.tick();
    // 2 s are exactly 100 ticks; a call one frame early or late would be off by 0.02 and fail.
    EXPECT_NEAR(s.r.time.time - completed, 2.0, 1e-6);
    EXPECT_GT(table.needList[1], 0);
}

TEST(TableService, ConsecutiveOrdersOnLevelTwoSwapTheLargerAmount) {
    ServiceScene s(1, 3);
    // The level and its juicers are stored before the table opens, because its first order already
    // depends on them.
    s.r.prefs().setInt("Level", 2);
    s.r.prefs().setInt("buildLevel0", 1);
    s.r.prefs().setInt("buildLevel1", 1);
    TableNeed& table = s.openTable(1);
    EXPECT_EQ(table.num(), 1);
    s.tick();
    std::vector<std::vector<int>> orders;
    for (int round = 0; round < 4; ++round) {
        // Serves the order the table chose for itself, so each round records its successor and
        // orders[0] is the one after the starting order.
        completeOrder(s, table, table.needList[0], table.needList[1], table.tip);
        s.seconds(2.1);
        orders.push_back(table.needList);
    }
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(i);
        const bool tomatoLarger = i % 2 == 0;  // fixDouble starts false and flips first
        // Equal amounts satisfy both directions, so neither comparison is strict.
        if (tomatoLarger)
            EXPECT_GE(orders[i][0], orders[i][1]);
        else
            EXPECT_LE(orders[i][0], orders[i][1]);
    }
}

TEST(TableService, CollectingFiveCoinsAddsFiveOneAtATimeTheLastAfterTwoSeconds) {
    ServiceScene s(1, 3);
    TableNeed& table = paidTable(s, 5);
    const int before = coins(s);

    // Created within reach, so the first tick is the touch.
    s.carrier("Player", ServiceScene::atTable(0));
    std::vector<int> arrivals;  // tick of each +1, counted from the touch
    int last = before;
    // 200 ticks are 4 s, long enough for the last landing and for the container's end at 3 s.
    for (int t = 1; t <= 200; ++t) {
        s.tick();
        const int now = coins(s);
        // A step of two or more would mean coins paid in a lump instead of as they land.
        EXPECT_LE(now - last, 1) << "tick " << t;
        if (now != last) arrivals.push_back(t);
        last = now;
    }
    EXPECT_EQ(last - before, 5);
    ASSERT_EQ(arrivals.size(), 5u);
    // Touch on tick 1, collected on tick 2; the k-th coin leaves 0.4 + 0.3 k s later and
    // lands 0.5 s after that: the last 2.1 s after the collection, give or take the frame each
    // chained timer waits.
    EXPECT_NEAR((arrivals.back() - 2) * kTick, 2.1, 0.1);
    // Flights start 0.3 s apart and last equally long, so landings are 15 ticks apart too.
    for (std::size_t k = 1; k < arrivals.size(); ++k)
        EXPECT_NEAR((arrivals[k] - arrivals[k - 1]) * kTick, 0.3, 0.05);
    EXPECT_FALSE(table.money);
    EXPECT_EQ(s.r.scene.find("CoinFly"), nullptr) << "the container goes after 3 s";
}

// One tick per item served, from any carrier; one when the player takes the coins and one
// more when their flight is over.
TEST(TableService, TicksOncePerServedItemAndTwiceForACollectedPile) {
    for (const char* who : {"Player", "Waiter", "Worker"}) {
        SCOPED_TRACE(who);
        ServiceScene s(1, 3);
        TableNeed& table = s.openTable(0);
        s.tick(20);
        table.CustomerCome(1, 2, 7);
        Carrier c = s.carrier(who);
        s.giveJuice(c, 1);
        s.giveJuice(c, 0);
        s.giveJuice(c, 1);
        // Counted from here, so ticks asked for while setting up do not matter.
        const long long before = s.r.haptics.ticksAsked();
        c.moveTo(ServiceScene::atTable(0));
        // The third item goes on tick 24, and the remaining 16 ticks are too few for the payment,
        // so only serving is counted.
        s.tick(40);
        ASSERT_EQ(table.needList, (std::vector<int>{0, 0}));
        EXPECT_EQ(s.r.haptics.ticksAsked() - before, 3);
    }

    ServiceScene s(1, 3);
    paidTable(s, 4);
    const long long before = s.r.haptics.ticksAsked();
    s.carrier("Player", ServiceScene::atTable(0));
    s.tick(2);
    EXPECT_EQ(s.r.haptics.ticksAsked() - before, 1) << "taking the pile";
    // The four coins have landed by about 1.8 s, yet none of them adds a tick; the second one
    // waits for the container's end at 3 s, which the next 0.2 s pass.
    s.seconds(2.9);
    EXPECT_EQ(s.r.haptics.ticksAsked() - before, 1);
    s.seconds(0.2);
    EXPECT_EQ(s.r.haptics.ticksAsked() - before, 2) << "the flight over";
}

TEST(TableService, CoinsStillFlyingWhenTheRunEndsAreInTheSave) {
    testsupport::TempFolder dir;
    platform::RuntimeOptions options = testsupport::quiet();
    options.dataDir = dir.path();
    {
        ServiceScene s(1, 3, options);
        paidTable(s, 6);
        const int before = coins(s);
        s.carrier("Player", ServiceScene::atTable(0));
        s.seconds(1.2);  // two of the six have landed
        // Makes sure that four coins are still in the air when the block ends and the scene is
        // torn down.
        ASSERT_EQ(coins(s) - before, 2);
        // Stored in the same save, so the second runtime can work out the gain without the first
        // scene.
        s.r.prefs().setInt("CoinsBefore", before);
    }
    platform::RuntimeOptions again = testsupport::quiet();
    again.dataDir = dir.path();
    // Opened after the first runtime is gone, so it sees just what was written to the folder.
    platform::Runtime r(again);
    EXPECT_EQ(r.prefs().getInt("Coin") - r.prefs().getInt("CoinsBefore"), 6);
}

TEST(TableService, ACoinLostOnItsWayIsPaidWhenItsContainerGoes) {
    ServiceScene s(1, 3);
    paidTable(s, 3);
    const int before = coins(s);
    s.carrier("Player", ServiceScene::atTable(0));
    s.tick(2);
    platform::GameObject* container = s.r.scene.find("CoinFly");
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->childCount(), 3u);
    // Destroyed right after the collection, before its flight begins, so this coin can never land
    // by itself.
    s.r.scene.destroy(*container->child(2));
    s.seconds(3.1);
    // Two coins landed and the lost one was settled with the container, so the sum is still three.
    EXPECT_EQ(coins(s) - before, 3);
}

// Coins still flying when the next level opens belong to the old level: they are paid before
// the level change wipes the balance, and the new level starts from nothing.
TEST(TableService, CoinsStillFlyingWhenTheNextLevelOpensEndWithTheOldLevel) {
    ServiceScene s(1, 3);
    paidTable(s, 4);
    s.carrier("Player", ServiceScene::atTable(0));
    // Before the first landing at about 0.9 s, so all four coins are still unpaid.
    s.seconds(0.6);
    ASSERT_NE(s.r.scene.find("CoinFly"), nullptr);
    shell::M_Level::NextLevel();
    EXPECT_EQ(coins(s), 0);
    // Runs past every landing and the container's end, so a late payment into the new level would
    // show.
    s.seconds(3);
    EXPECT_EQ(coins(s), 0);
    EXPECT_EQ(s.r.scene.find("CoinFly"), nullptr);
}

// A level change switches the old content off and destroys it 10 s later; the coins already
// on their way do not belong to it and still land.
TEST(TableService, CoinsOnTheirWayWhenTheLevelContentGoesStillLand) {
    ServiceScene s(1, 3);
    TableNeed& table = paidTable(s, 4);
    const int before = coins(s);
    platform::GameObject& content = s.r.scene.createObject("Level1");
    // Two parents up is the table's area, so the zone moves along with the table.
    table.gameObject().parent()->parent()->setParent(&content);
    // The player goes under the content too, so the coins lose both their table and the one they
    // fly to.
    s.carrier("Player", ServiceScene::atTable(0)).root->setParent(&content);
    s.seconds(0.5);
    content.setActive(false);
    s.r.scene.destroy(content, 10);
    // 3.1 s after the start: the container's time is over, while the content is switched off but
    // not yet destroyed.
    s.seconds(2.6);
    EXPECT_EQ(coins(s) - before, 4);
}

TEST(TableService, TheBubbleStandsOverTheTableWithABadgePerWantedKind) {
    ServiceScene s(1, 3);
    platform::GameObject& camera = s.r.scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<platform::Camera>();
    camera.transform().setPosition({0.f, 12.f, -8.f});
    camera.transform().lookAt({0.f, 0.f, 2.f});
    platform::GameObject& canvas = s.r.scene.createObject("Bubbles");
    canvas.addComponent<platform::Canvas>();
    canvas.addComponent<platform::RectTransform>();
    platform::GameObject& bubble = s.r.scene.instantiate(
        s.r.resources.loadTemplate("templates/customers/OrderBubble"), &canvas);

    // Added but not opened, because showImg has to be set before the table starts.
    TableNeed& table = s.addTable(0);
    table.showImg = bubble.getComponent<platform::RectTransform>();
    ServiceScene::open(table);
    s.tick();
    table.CustomerCome(0, 3, 8);
    s.tick();
    EXPECT_FALSE(bubble.activeSelf()) << "hidden until the first customer arrives";

    // Stands in for the first customer's arrival, which would take seconds of walking.
    table.freshOpen = true;
    // Each kind has a badge at its own index in the bubble, with the count as the badge's first
    // child.
    auto count = [&](int kind) {
        return bubble.child(kind)->child(0)->getComponent<platform::Text>()->text;
    };
    struct Case {
        int tomato, orange;
        bool shown, tomatoBadge, orangeBadge;
    };
    for (const Case c : {Case{0, 3, true, false, true}, Case{2, 5, true, true, true},
                         Case{4, 0, true, true, false}, Case{0, 0, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.tomato << " " << c.orange);
        table.CustomerCome(c.tomato, c.orange, 1);
        s.tick();
        // A badge shows only for an amount above zero, and with {0, 0} the whole bubble goes; the
        // texts are still kept up to date, so a hidden badge reads 0.
        EXPECT_EQ(bubble.activeSelf(), c.shown);
        EXPECT_EQ(bubble.child(0)->activeSelf(), c.tomatoBadge);
        EXPECT_EQ(bubble.child(1)->activeSelf(), c.orangeBadge);
        EXPECT_EQ(count(0), std::to_string(c.tomato));
        EXPECT_EQ(count(1), std::to_string(c.orange));
    }
    // The last case left the bubble hidden, but table and camera have not moved, so its place
    // still matches.
    const glm::vec3 over = platform::Camera::main()->worldToScreenPoint(
        table.transform().position() + TableNeed::kBubbleOffset);
    const glm::vec2 at = bubble.getComponent<platform::RectTransform>()->screenRect().center();
    EXPECT_NEAR(at.x, over.x, 0.5f);
    EXPECT_NEAR(at.y, over.y, 0.5f);
}

TEST(TableService, ATableIsNumberedByTheZoneBesideItsParent) {
    ServiceScene s(1, 3);
    TableNeed& third = s.addTable(3);
    // The table was never opened or ticked, so its number must be readable before it starts.
    EXPECT_EQ(third.num(), 3);
    platform::GameObject& loose = s.r.scene.createObject("Loose");
    EXPECT_EQ(loose.addComponent<TableNeed>().num(), 0) << "no zone: the first table";
}

}  // namespace
}  // namespace customers_test
