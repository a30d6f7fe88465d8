/*
 * Feeds hand-made views of a level to the bot's planning and checks which purchase it saves for
 * and which errand it picks. No runtime or scene is needed, as the planner decides from the view
 * alone. Small helpers build the things seen, each with a numbered id, and the tables of cases
 * compare the chosen job and the number of its target.
 */
#include <gtest/gtest.h>

#include "autoplay/Plan.h"

namespace autoplay_test {
namespace {

using autoplay::Job;
using autoplay::View;
using autoplay::ZoneKind;
using autoplay::ZoneSeen;

// Only the first field differs between ids, so the cases can name a target by that number. Tests
// number from 1 up because 0 stands for no target.
platform::ObjectId id(std::uint32_t n) {
    return {n, 1};
}

// Works for each type that has an object, a position and a trigger; all else keeps its default
// until the case sets it.
template <class T>
T at(std::uint32_t n, float x, float z) {
    T p;
    p.object = id(n);
    p.position = {x, 0.f, z};
    p.trigger =
        platform::WorldShape::box(p.position, glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(0.5f));
    return p;
}

// The zones all lie at the origin, so cases built from them differ by kind and price and not by
// distance.
ZoneSeen zone(std::uint32_t n, ZoneKind kind, int price) {
    ZoneSeen z = at<ZoneSeen>(n, 0.f, 0.f);
    z.kind = kind;
    z.price = price;
    z.open = true;
    return z;
}

// The capacity of 5 is what makes five carried items a full pile in the errand cases.
View playing() {
    View v;
    v.playing = true;
    v.capacity = 5;
    return v;
}

TEST(Plan, SavesForEveryUpgradeCheaperThanTheNextLevelCheapestFirstThenTheNextLevel) {
    struct Case {
        std::vector<ZoneSeen> zones;
        std::uint32_t expected;  // 0: nothing
    };
    // With the exit at 300, a car at 150 and a worker at 100, the worker is the cheapest and comes
    // first. A shoe at 400 costs more than the exit and loses to it, while at 300 the tie goes to
    // the upgrade. An exit with nothing left to pay no longer competes, so even a 700 upgrade is
    // chosen.
    const Case cases[] = {
        {{}, 0},
        {{zone(1, ZoneKind::Table, 40), zone(2, ZoneKind::Juicer, 20)}, 2},
        {{zone(1, ZoneKind::NextLevel, 300), zone(2, ZoneKind::Car, 150),
          zone(3, ZoneKind::Worker, 100)},
         3},
        {{zone(1, ZoneKind::NextLevel, 300), zone(2, ZoneKind::Shoe, 400)}, 1},
        {{zone(1, ZoneKind::NextLevel, 300), zone(2, ZoneKind::Shoe, 300)}, 2},
        {{zone(1, ZoneKind::NextLevel, 0), zone(2, ZoneKind::Shoe, 700)}, 2},  // the exit is paid
    };
    for (const Case& c : cases) {
        View v = playing();
        v.zones = c.zones;
        const ZoneSeen* z = autoplay::nextPurchase(v);
        EXPECT_EQ(z ? z->object.index : 0u, c.expected)
            << "case with " << c.zones.size() << " zones";
    }
}

TEST(Plan, ChoosesTheMostUrgentErrand) {
    // A level with everything a player can walk to, and what makes each errand the next one.
    auto level = [] {
        // In this base view the tray holds 5 of 8 fruit, the juicer has nothing ready and the
        // table wants nothing. The player stands about 8 from the tray and 11 from the tree, which
        // matters once there is fruit in hand.
        View v = playing();
        v.player = {0.f, 0.f, 5.f};
        auto tree = at<autoplay::TreeSeen>(10, -3.f, 16.f);
        tree.kind = 1;
        tree.ripe = 2;
        v.trees = {tree};
        auto tray = at<autoplay::TraySeen>(11, 4.f, 12.f);
        tray.kind = 1;
        tray.count = 5;
        tray.capacity = 8;
        v.trays = {tray};
        auto juicer = at<autoplay::JuicerSeen>(12, 4.f, 7.f);
        juicer.kind = 1;
        v.juicers = {juicer};
        v.tables = {at<autoplay::TableSeen>(13, 0.f, 2.f)};
        v.zones = {zone(14, ZoneKind::Table, 40)};
        return v;
    };
    // The change is a plain function pointer, so the lambdas below cannot capture anything and
    // work only on the view they are given.
    struct Case {
        const char* what;
        void (*set)(View&);
        Job job;
        std::uint32_t target;
    };
    // Each case starts from the base view and changes only what its errand depends on;
    // neighbouring cases often differ by one fact to fix the order of urgency. Wallets of 40 and
    // 39 sit on either side of the price of 40. Where something is carried, the count for its kind
    // and the total are set together.
    const Case cases[] = {
        {"fresh level: the coin pile",
         [](View& v) { v.startCoins = at<autoplay::Place>(20, -2.f, 5.f); }, Job::StartCoins, 20},
        {"enough coins: buy", [](View& v) { v.wallet = 40; }, Job::Buy, 14},
        {"too few coins: pick fruit", [](View& v) { v.wallet = 39; }, Job::Pick, 10},
        {"fruit in hand, none ripe: the tray",
         [](View& v) {
             v.rawCarried[1] = v.carried = 2;
             v.trees[0].ripe = 0;
         },
         Job::Deliver, 11},
        {"fruit in hand, more ripe close by: pick it first",
         [](View& v) {
             // The player now stands 3 from the tree and about 7 from the tray, so topping up the
             // pile comes before delivering it.
             v.rawCarried[1] = v.carried = 2;
             v.player = {-3.f, 0.f, 13.f};
         },
         Job::Pick, 10},
        {"a full pile goes to the tray", [](View& v) { v.rawCarried[1] = v.carried = 5; },
         Job::Deliver, 11},
        {"juice ready and wanted: fetch it",
         [](View& v) {
             v.juicers[0].ready = 2;
             v.tables[0].wants[1] = 3;
         },
         Job::Fetch, 12},
        {"juice ready, nobody wants it: pick fruit", [](View& v) { v.juicers[0].ready = 2; },
         Job::Pick, 10},
        {"a tray running dry gets fruit before juice is fetched",
         [](View& v) {
             // Same juice and same demand as in the fetch case, but the tray is down from 5 to 2.
             v.juicers[0].ready = 2;
             v.tables[0].wants[1] = 3;
             v.trays[0].count = 2;
         },
         Job::Pick, 10},
        {"a full juicer is emptied before fruit in hand goes to the tray",
         [](View& v) {
             // With the same two fruit in hand and no full juicer, the earlier case went to the
             // tray.
             v.rawCarried[1] = v.carried = 2;
             v.juicers[0].ready = 8;
             v.juicers[0].full = true;
             v.tables[0].wants[1] = 3;
         },
         Job::Fetch, 12},
        {"juice in hand and wanted: serve",
         [](View& v) {
             v.juiceCarried[1] = v.carried = 3;
             v.tables[0].wants[1] = 3;
         },
         Job::Serve, 13},
        {"coins on a table: collect", [](View& v) { v.tables[0].coins = true; }, Job::Collect, 13},
        {"a full pile nobody takes: the bin",
         [](View& v) {
             // Five of kind 0 fill the capacity, and the table wants none of that kind. The bin is
             // added here because the base view has none.
             v.juiceCarried[0] = v.carried = 5;
             v.bin = at<autoplay::Place>(21, 0.f, 9.f);
         },
         Job::Discard, 21},
        {"nothing ripe: wait by the tree", [](View& v) { v.trees[0].ripe = 0; }, Job::Wait, 10},
    };
    for (const Case& c : cases) {
        // A fresh view for each case keeps one case's changes out of the next.
        View v = level();
        c.set(v);
        const autoplay::Task t = autoplay::choose(v);
        EXPECT_EQ(t.job, c.job) << c.what;
        EXPECT_EQ(t.target.index, c.target) << c.what;
    }
}

TEST(Plan, LeavesABannedTargetAlone) {
    View v = playing();
    v.startCoins = at<autoplay::Place>(20, -2.f, 5.f);
    v.wallet = 50;
    v.zones = {zone(14, ZoneKind::Table, 40)};
    // The second argument names the target to leave out. The coin pile would be an errand here,
    // but with it banned the 50 coins go to the zone at 40.
    EXPECT_EQ(autoplay::choose(v, id(20)).job, Job::Buy);
}

}  // namespace
}  // namespace autoplay_test
