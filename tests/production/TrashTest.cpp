#include <string>

#include "platform/ui/WorldLabel.h"
#include "production/ProductionTestSupport.h"
#include "production/Trash.h"

namespace production_test {
namespace {

using production::SpawnType;
using production::Trash;

const glm::vec3 kAtBin{40.f, 0.f, 0.f};

Trash& bin(Stations& s) {
    return s.component<Trash>("Bin");
}
std::string labelText(Stations& s) {
    return s.component<platform::WorldLabel>("Player/Model/MaxCvs/Count").text;
}

TEST(Trash, ThrowsFromTheTopOnTheNextTickThenEveryThirtyOne) {
    Stations s;
    s.ticks(100);  // a long pause
    platform::GameObject& bottom = s.item(SpawnType::tomato);
    platform::GameObject& middle = s.item(SpawnType::oriange, true);
    platform::GameObject& top = s.item(SpawnType::oriange);
    s.carry("Player", {&bottom, &middle, &top});
    s.place("Player", kAtBin);
    s.ticks(1);  // the contact begins: the snapshot
    EXPECT_TRUE(bin(s).trigger);
    EXPECT_EQ(bin(s).trash.size(), 3u);
    EXPECT_EQ(s.hand("Player").handItemNum(), 3);
    s.ticks(1);
    EXPECT_EQ(top.parent(), &s.object("Bin"));
    EXPECT_EQ(labelText(s), "2/5");
    s.ticks(30);
    EXPECT_EQ(s.hand("Player").handItemNum(), 2);
    s.ticks(1);
    EXPECT_EQ(middle.parent(), &s.object("Bin"));
    EXPECT_EQ(labelText(s), "1/5");
    s.ticks(31);
    EXPECT_EQ(bottom.parent(), &s.object("Bin"));
    EXPECT_FALSE(s.object("Player/Model/MaxCvs").activeSelf());
    s.seconds(0.6);
    EXPECT_EQ(s.object("Bin").find("tomato"), nullptr);  // shrunk away and destroyed
    EXPECT_TRUE(bin(s).trash.empty());
}

TEST(Trash, LeavingKeepsTheRestAndComingBackThrowsItAgain) {
    Stations s;
    s.ticks(100);
    s.carry("Worker",
            {&s.item(SpawnType::tomato), &s.item(SpawnType::tomato), &s.item(SpawnType::tomato)});
    s.place("Worker", kAtBin);
    s.ticks(2);
    EXPECT_EQ(s.hand("Worker").handItemNum(), 2);
    s.sendAway("Worker");
    s.ticks(60);
    EXPECT_FALSE(bin(s).trigger);
    EXPECT_EQ(s.hand("Worker").handItemNum(), 2);
    s.place("Worker", kAtBin);
    s.ticks(2);
    EXPECT_EQ(s.hand("Worker").handItemNum(), 1);
    s.ticks(31);
    EXPECT_EQ(s.hand("Worker").handItemNum(), 0);
}

TEST(Trash, AnEmptyCarrierEnteringOnlyClearsTheQueue) {
    Stations s;
    s.ticks(100);
    s.place("Player", kAtBin);
    s.ticks(5);
    EXPECT_FALSE(bin(s).trigger);  // nothing to throw: unchanged

    // While the worker is being emptied, the empty player walking in replaces its queue.
    s.sendAway("Player");
    s.carry("Worker", {&s.item(SpawnType::tomato), &s.item(SpawnType::tomato)});
    s.place("Worker", kAtBin);
    s.ticks(2);
    EXPECT_EQ(s.hand("Worker").handItemNum(), 1);
    s.place("Player", kAtBin);
    s.ticks(1);
    EXPECT_TRUE(bin(s).trigger);
    EXPECT_TRUE(bin(s).trash.empty());
}

// Another carrier passing through must not strand one being emptied: a worker never leaves
// the bin and comes back, it would stand there with its items for ever. Once the bin is idle
// again, a carrier it left off with is taken up again, at the same pace; leaving for good
// still keeps the rest.
TEST(Trash, ACarrierCutShortByAnotherIsEmptiedOnceTheBinIsFree) {
    struct Case {
        const char* what;
        bool passerCarries;
        int passerStays;  // ticks in the volume
    };
    for (const Case c : {Case{"an empty player walking through", false, 3},
                         Case{"a player throwing its one item and going", true, 40},
                         Case{"a player emptied while it stays", true, 80}}) {
        SCOPED_TRACE(c.what);
        Stations s;
        s.ticks(100);
        s.carry("Worker", {&s.item(SpawnType::tomato), &s.item(SpawnType::tomato),
                           &s.item(SpawnType::tomato)});
        if (c.passerCarries) s.carry("Player", {&s.item(SpawnType::oriange)});
        s.place("Worker", kAtBin);
        s.ticks(2);
        EXPECT_EQ(s.hand("Worker").handItemNum(), 2);
        s.place("Player", kAtBin);
        s.ticks(c.passerStays);
        s.sendAway("Player");
        s.ticks(2 * 31 + 1);
        EXPECT_EQ(s.hand("Worker").handItemNum(), 0);
        EXPECT_EQ(s.hand("Player").handItemNum(), 0);
    }
    // The worker's own leaving is not an interruption.
    Stations s;
    s.ticks(100);
    s.carry("Worker", {&s.item(SpawnType::tomato), &s.item(SpawnType::tomato)});
    s.place("Worker", kAtBin);
    s.ticks(2);
    s.sendAway("Worker");
    s.ticks(100);
    EXPECT_EQ(s.hand("Worker").handItemNum(), 1);
}

TEST(Trash, AnItemThatLeftThePileMeanwhileIsNotThrown) {
    Stations s;
    s.ticks(100);
    platform::GameObject& bottom = s.item(SpawnType::tomato);
    platform::GameObject& top = s.item(SpawnType::tomato);
    s.carry("Player", {&bottom, &top});
    s.place("Player", kAtBin);
    s.ticks(1);
    top.setParent(nullptr);  // taken by another station the carrier also touches
    s.ticks(1);
    EXPECT_EQ(top.parent(), nullptr);
    EXPECT_EQ(bottom.parent(), &s.object("Bin"));
}

}  // namespace
}  // namespace production_test
