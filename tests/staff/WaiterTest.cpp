#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/render_data/Animator.h"
#include "production/Trash.h"
#include "staff/StaffStand.h"
#include "staff/StaffWalk.h"

namespace staff_test {
namespace {

using production::SpawnType;
using staff::Waiter;

const std::string kWaiter = "WaiterArea/Waiter";

// Names the places the waiter walks to, to read its route. A pick-up point's standing spot is
// the point itself in Stand.json, so it reads as the point.
std::string placeOf(const Stand& s, const glm::vec3& target) {
    for (const char* p : {"WaiterPoints/Mid", "WaiterPoints/GetJuice0", "WaiterPoints/GetJuice1",
                          "WaiterPoints/Discard", "TableArea0/Bought/Table",
                          "TableArea1/Bought/Table", "TableArea2/Bought/Table"})
        if (s.at(p) == target) return p;
    return target == glm::vec3(0.f) ? "" : "elsewhere";
}

// The waiter's stand with only table 0 open and its order set; the waiter waits for start().
struct Service : Stand {
    explicit Service(int tomato, int orange) {
        dismiss("WorkerArea");
        dismiss(kWaiter);
        for (int k = 1; k < 3; ++k) object("TableArea" + std::to_string(k)).setActive(false);
        ticks(1);  // the tables place their first orders
        table(0).needList = {tomato, orange};
    }
    // Ready juice waiting in the juicer of `kind`.
    void brew(SpawnType kind, int count) {
        for (int i = 0; i < count; ++i) juicerOf(static_cast<int>(kind)).Spawn(&item(kind), {});
        seconds(4);
    }
    void start() { object(kWaiter).setActive(true); }
    float speed() const {
        return component<platform::Animator>(kWaiter + "/Model").getFloat("Speed");
    }
};

// Sent from a table to fetch, it got the juice on the way: it delivers by way of the mid point
// rather than stopping there, though its goal and its last waypoint are both the table.
TEST(Waiter, JuiceThatCameOnTheWayFromATableIsDeliveredByWayOfTheMidPoint) {
    Service s(0, 1);
    s.start();
    Waiter& w = s.waiter();
    // Beside the mid point, out of reach of the tables, the juicers and the bin.
    w.transform().setPosition(s.at("WaiterPoints/Mid") + glm::vec3(-1.5f, 0.f, 1.f));
    platform::GameObject& juice = s.item(SpawnType::oriange, true);
    s.carry(s.waiterHand(), {&juice});
    w.serve = true;
    w.tarTable = &s.table(0);
    w.workNum = 0;
    w.tarState = Waiter::kDeliver;
    w.nowState = Waiter::kTable;
    w.moveTar = s.at("WaiterPoints/Mid");
    for (int i = 0; i < 500 && s.waiterHand().handItemNum() > 0; ++i) s.ticks(1);
    EXPECT_EQ(juice.parent(), s.table(0).gameObject().child(2)) << "served at the table";
}

TEST(Waiter, WithNoTableOpenItWalksHomeAndStandsThere) {
    Stand s;
    s.dismiss("WorkerArea");
    for (int k = 0; k < 3; ++k) s.object("TableArea" + std::to_string(k)).setActive(false);
    s.waiter().transform().setLocalPosition({5.f, 0.f, -2.f});
    s.seconds(8);
    EXPECT_LT(glm::length(s.waiter().transform().localPosition()), staff::kArriveDistance);
    const glm::vec3 home = s.waiter().transform().position();
    s.seconds(1);
    EXPECT_EQ(s.waiter().transform().position(), home);
    EXPECT_EQ(s.component<platform::Animator>(kWaiter + "/Model").getFloat("Speed"), 0.f);
    EXPECT_EQ(s.waiter().tarState, Waiter::kNoGoal);
    EXPECT_EQ(s.waiter().nowState, Waiter::kHome);
}

// An order of two tomato juices and one orange juice: to the tomato juice by way of the mid
// point, straight on to the orange juice once the tomato juice is complete, then by way of the
// mid point to the table, where it stands until the table has taken what it carries. It
// starts below the mid point, clear of the juicers' volumes, and walks fast enough that a
// station hands over at most one juice before it arrives (its hand reaches past where it
// stops, so at the game's speeds a pick-up can be complete before the waiter arrives there).
TEST(Waiter, FetchesEachKindAtItsJuicerAndCarriesTheOrderToTheTable) {
    Service s(2, 1);
    s.r.prefs().setInt("workerLevel", 10);
    s.brew(SpawnType::tomato, 3);
    s.brew(SpawnType::oriange, 3);
    s.start();
    s.waiter().transform().setPosition({0.f, 0.f, 3.5f});
    int stillAtTable = 0;
    std::vector<std::string> route;
    std::vector<int> tomatoAt, orangeAt;  // what it holds when it sets off for each place
    int most = 0;
    for (int t = 0; t < 40 * 50; ++t) {
        s.ticks(1);
        const std::string place = placeOf(s, s.waiter().moveTar);
        if (!place.empty() && (route.empty() || route.back() != place)) {
            route.push_back(place);
            tomatoAt.push_back(s.waiterHand().typeFinishItem()[0]);
            orangeAt.push_back(s.waiterHand().typeFinishItem()[1]);
        }
        most = std::max(most, s.waiterHand().handItemNum());
        if (s.waiter().nowState == Waiter::kTable && s.speed() == 0.f &&
            s.waiterHand().handItemNum() > 0)
            ++stillAtTable;
        if (s.table(0).money) break;
    }
    EXPECT_EQ(route, (std::vector<std::string>{"WaiterPoints/Mid", "WaiterPoints/GetJuice0",
                                               "WaiterPoints/GetJuice1", "WaiterPoints/Mid",
                                               "TableArea0/Bought/Table"}));
    EXPECT_EQ(tomatoAt, (std::vector<int>{0, 0, 2, 2, 2}));
    EXPECT_EQ(orangeAt, (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_TRUE(s.table(0).money) << "the order was served and paid";
    EXPECT_EQ(s.waiterHand().handItemNum(), 0);
    EXPECT_EQ(most, 3) << "no more than the order";
    EXPECT_GT(stillAtTable, 0);
    EXPECT_EQ(s.juicerOf(0).finishNum, 1) << "one tomato juice left over";
    EXPECT_EQ(s.juicerOf(1).finishNum, 2);
}

// The route from the goal and the last waypoint, as the walking step sets it; from far off, so
// that nothing is reached. Unchanged pairs keep the target the waiter had.
TEST(Waiter, EveryTripPassesTheMidPoint) {
    struct Case {
        int goal, waypoint, take;
        const char* target;
    };
    const char* const kept = "elsewhere";
    const std::vector<Case> cases = {
        {Waiter::kFetch, Waiter::kHome, 0, "WaiterPoints/Mid"},
        {Waiter::kFetch, Waiter::kTable, 0, "WaiterPoints/Mid"},
        {Waiter::kFetch, Waiter::kMid, 0, "WaiterPoints/GetJuice0"},
        {Waiter::kFetch, Waiter::kMid, 1, "WaiterPoints/GetJuice1"},
        {Waiter::kFetch, Waiter::kPickUp, 0, kept},
        {Waiter::kFetch, Waiter::kDiscardPoint, 0, kept},
        {Waiter::kDeliver, Waiter::kPickUp, 0, "WaiterPoints/Mid"},
        {Waiter::kDeliver, Waiter::kMid, 0, "TableArea0/Bought/Table"},
        {Waiter::kDeliver, Waiter::kHome, 0, kept},
        {Waiter::kDeliver, Waiter::kTable, 0, kept},
        {Waiter::kDeliver, Waiter::kDiscardPoint, 0, kept},
        {Waiter::kDiscard, Waiter::kHome, 0, "WaiterPoints/Mid"},
        {Waiter::kDiscard, Waiter::kPickUp, 0, "WaiterPoints/Mid"},
        {Waiter::kDiscard, Waiter::kTable, 0, "WaiterPoints/Mid"},
        {Waiter::kDiscard, Waiter::kDiscardPoint, 0, "WaiterPoints/Mid"},
        {Waiter::kDiscard, Waiter::kMid, 0, "WaiterPoints/Discard"},
        {Waiter::kNoGoal, Waiter::kMid, 0, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.goal) + " after " + std::to_string(c.waypoint));
        Service s(1, 1);
        s.start();
        Waiter& w = s.waiter();
        w.transform().setPosition({0.f, 0.f, -30.f});
        w.serve = true;
        w.tarTable = &s.table(0);
        w.workNum = 0;
        w.tarState = c.goal;
        w.nowState = c.waypoint;
        w.takeNum = c.take;
        w.moveTar = {9.f, 0.f, -9.f};
        s.ticks(1);
        EXPECT_EQ(placeOf(s, w.moveTar), c.target);
    }
}

TEST(Waiter, PassesOverTablesWithCoinsWaitingOneTablePerTick) {
    Stand s;
    s.dismiss("WorkerArea");
    for (int k = 0; k < 3; ++k) s.table(k).money = true;
    s.seconds(1);
    EXPECT_TRUE(s.waiter().nothing);
    EXPECT_FALSE(s.waiter().serve);
    EXPECT_EQ(s.waiter().workNum, 0);

    s.table(2).money = false;  // the player took table 2's coins
    std::vector<int> considered;
    for (int t = 0; t < 3 && !s.waiter().serve; ++t) {
        s.ticks(1);
        considered.push_back(s.waiter().workNum);
    }
    EXPECT_EQ(considered, (std::vector<int>{1, 2}));
    EXPECT_TRUE(s.waiter().serve);
    EXPECT_EQ(s.waiter().tarTable.get(), &s.table(2));
}

// A full pile that the table does not want: by way of the mid point to the discard point at
// the bin, until the bin has made room, then off to fetch what the table wants.
TEST(Waiter, UnloadsJuiceNoTableWantsAtTheBin) {
    Service s(0, 2);
    for (int i = 0; i < 5; ++i) s.waiterHand().GetItem(&s.item(SpawnType::tomato, true));
    s.start();
    std::vector<std::string> route;
    for (int t = 0; t < 30 * 50 && s.waiter().tarState != Waiter::kFetch; ++t) {
        s.ticks(1);
        const std::string place = placeOf(s, s.waiter().moveTar);
        if (!place.empty() && (route.empty() || route.back() != place)) route.push_back(place);
    }
    EXPECT_EQ(route, (std::vector<std::string>{"WaiterPoints/Mid", "WaiterPoints/Discard"}));
    EXPECT_EQ(s.waiter().tarState, Waiter::kFetch);
    EXPECT_EQ(s.waiter().takeNum, 1);
    EXPECT_LT(s.waiterHand().handItemNum(), 5) << "the bin took some";
}

// With a full pile nothing the target table wants, passing tables over moves the work number
// four places on and gives up: discard. The count stays, so the next full pile goes straight
// to the bin.
TEST(Waiter, AFullPileOfNothingWantedPassesFourTablesOverThenDiscards) {
    Service s(0, 2);
    for (int i = 0; i < 5; ++i) s.waiterHand().GetItem(&s.item(SpawnType::tomato, true));
    s.start();
    Waiter& w = s.waiter();
    w.transform().setPosition({0.f, 0.f, -30.f});  // nowhere near anything
    w.serve = true;
    w.tarTable = &s.table(0);
    w.workNum = 0;
    w.tarState = Waiter::kFetch;
    s.ticks(1);
    EXPECT_EQ(w.tarState, Waiter::kDiscard);
    EXPECT_EQ(w.tagNum, Waiter::kPassOverLimit);
    EXPECT_EQ(w.workNum, 4 % 3);
    w.tarState = Waiter::kFetch;
    s.ticks(1);
    EXPECT_EQ(w.tarState, Waiter::kDiscard);
    EXPECT_EQ(w.workNum, 4 % 3) << "no more passing over";
}

// Arriving at the discard point it stands still for 1 s, then walks on by way of the mid point.
TEST(Waiter, PausesOneSecondAtTheDiscardPoint) {
    Service s(0, 2);
    for (int i = 0; i < 5; ++i) s.waiterHand().GetItem(&s.item(SpawnType::tomato, true));
    s.component<production::Trash>("Bin").maxWaitTime = 1000;  // nothing thrown meanwhile
    s.start();
    Waiter& w = s.waiter();
    w.transform().setPosition(s.at("WaiterPoints/Discard") - glm::vec3(0, 0, 1.19f));
    w.serve = true;
    w.tarTable = &s.table(0);
    w.tarState = Waiter::kDiscard;
    w.nowState = Waiter::kMid;
    w.tagNum = Waiter::kPassOverLimit;
    const glm::vec3 at = w.transform().position();
    int paused = 0;
    for (int t = 0; t < 100 && (paused == 0 || w.discard); ++t) {
        s.ticks(1);
        if (w.discard) {
            ++paused;
            EXPECT_EQ(w.transform().position(), at);
        }
    }
    EXPECT_NEAR(paused, 50, 1);
    EXPECT_EQ(w.nowState, Waiter::kDiscardPoint);
    s.ticks(1);
    EXPECT_EQ(placeOf(s, w.moveTar), "WaiterPoints/Mid") << "a full pile goes round again";
    EXPECT_NE(w.transform().position(), at);
}

// Standing at the orange point when its table turns out to want tomato juice as well, the
// waiter does not wait there for the juicer that refuses it: it goes straight to the other.
TEST(Waiter, AtTheWrongPickUpPointItGoesStraightToTheRightOne) {
    Service s(2, 1);
    s.brew(SpawnType::tomato, 2);
    s.start();
    Waiter& w = s.waiter();
    w.transform().setPosition({2.05f, 0.f, 5.9f});  // where it stops at the orange point
    w.serve = true;
    w.tarTable = &s.table(0);
    w.tarState = Waiter::kFetch;
    w.nowState = Waiter::kPickUp;
    w.takeNum = 1;
    s.ticks(1);
    EXPECT_EQ(w.takeNum, 0);
    EXPECT_EQ(placeOf(s, w.moveTar), "WaiterPoints/GetJuice0");
    s.seconds(10);
    EXPECT_EQ(s.waiterHand().typeFinishItem()[0], 2);
}

// "table finish" is written on arriving at a table with the order covered and nothing more
// that table wants: the table had what it wanted by other hands.
TEST(Waiter, WritesTableFinishOnArrivingWithNothingTheTableStillWants) {
    struct Case {
        bool willFinish;
        SpawnType carried;
        bool finish;
    };
    for (const Case c :
         {Case{true, SpawnType::oriange, true}, Case{false, SpawnType::oriange, false},
          Case{true, SpawnType::tomato, false}}) {
        SCOPED_TRACE(std::to_string(c.willFinish) + std::to_string(int(c.carried)));
        Service s(1, 0);
        s.waiterHand().GetItem(&s.item(c.carried, true));
        s.start();
        Waiter& w = s.waiter();
        // Just short of arriving at table 0 from the mid point.
        w.transform().setPosition(s.at("TableArea0/Bought/Table") + glm::vec3(0, 0, 1.19f));
        w.serve = true;
        w.tarTable = &s.table(0);
        w.workNum = 0;
        w.tarState = Waiter::kDeliver;
        w.nowState = Waiter::kMid;
        w.willFinish = c.willFinish;
        s.r.log.clearHistory();
        s.ticks(1);
        EXPECT_EQ(w.nowState, Waiter::kTable);
        EXPECT_EQ(s.r.log.contains("table finish"), c.finish);
        EXPECT_EQ(w.serve, !c.finish);
        EXPECT_EQ(w.willFinish, c.willFinish && !c.finish) << "kept while the table takes";
    }
}

// A waiter fetching one kind is served only by the juicer making it, even standing in the
// other one's volume; the player beside it is served by both.
TEST(Waiter, TheJuicersServeItOnlyTheKindItFetches) {
    for (int take : {0, 1})
        for (int juicerKind : {0, 1}) {
            SCOPED_TRACE(std::to_string(take) + " at " + std::to_string(juicerKind));
            Service s(1, 1);
            s.brew(static_cast<SpawnType>(juicerKind), 2);
            s.start();
            s.waiter().setEnabled(false);  // stands where it is put
            s.waiter().takeNum = take;
            s.waiter().transform().setPosition(
                s.at(juicerKind == 0 ? "WaiterPoints/GetJuice0" : "WaiterPoints/GetJuice1") -
                glm::vec3(0, 0, 0.6f));
            s.seconds(1);
            EXPECT_EQ(s.waiterHand().handItemNum() > 0, take == juicerKind);
        }
}

}  // namespace
}  // namespace staff_test
