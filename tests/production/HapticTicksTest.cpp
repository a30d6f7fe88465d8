/*
 * Takes carriers through a hand-over at each kind of station and compares the haptic ticks asked
 * for with the number of items that changed hands. Every case builds its own Stations, stocks the
 * station or the carrier's hand, notes pile size and tick count, then moves the carrier into place
 * and waits.
 */
#include <cstdlib>
#include <functional>
#include <string>

#include "production/ProductionTestSupport.h"
#include "production/SpawnOri.h"

namespace production_test {
namespace {

using production::SpawnType;

// Trees, trays and juicers tick once for every item they hand over, whoever the carrier is;
// the bin once for each pile it takes.
TEST(HapticTicks, EachStationTicksPerHandOverForEveryCarrier) {
    struct Case {
        const char* station;
        const char* carrier;
        glm::vec3 at;
        std::function<void(Stations&, const char*)> prepare;
        bool perItem = true;
    };
    const auto growFull = [](Stations& s, const char*) {
        auto& tree = s.component<production::SpawnOri>("Spot/OrangeTree");
        // Each pass sets the spawn timer to its limit and runs one tick, so the tree fills without
        // waiting out maxSpawnTime per fruit.
        for (int i = 0; i < tree.maxCount; ++i) {
            tree.spawnTime = tree.maxSpawnTime;
            s.ticks(1);
        }
        s.seconds(0.6);
    };
    const auto carryOranges = [](Stations& s, const char* carrier) {
        s.carry(carrier, {&s.item(SpawnType::oriange), &s.item(SpawnType::oriange),
                          &s.item(SpawnType::oriange)});
    };
    const auto fillJuicer = [](Stations& s, const char*) {
        for (int slot = 0; slot < 3; ++slot) {
            platform::GameObject& juice = s.item(SpawnType::oriange, true);
            juice.setParent(s.object("Installation/Juicer").child(slot), false);
            // Both counters rise with each juice parented, so the juicer's numbers match its three
            // filled slots.
            ++s.juicer().spawnNum;
            ++s.juicer().finishNum;
        }
    };
    const glm::vec3 tree{0.8f, 0.f, 40.f}, tray{0.f, 0.f, 2.6f}, juicer{0.f, 0.f, -3.3f},
        bin{40.f, 0.f, 0.f};
    const Case cases[] = {
        {"tree", "Player", tree, growFull},          {"tree", "Worker", tree, growFull},
        {"tray", "Player", tray, carryOranges},      {"tray", "Worker", tray, carryOranges},
        {"juicer", "Player", juicer, fillJuicer},    {"juicer", "Waiter", juicer, fillJuicer},
        {"bin", "Player", bin, carryOranges, false}, {"bin", "Waiter", bin, carryOranges, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " and the " + c.carrier);
        Stations s;
        s.ticks(20);  // every hand-over interval has passed
        c.prepare(s, c.carrier);
        const int carried = s.hand(c.carrier).handItemNum();
        const long long before = s.r.haptics.ticksAsked();
        s.place(c.carrier, c.at);
        s.ticks(100);
        // Piles grow at trees and juicers but shrink at trays and bins, so the sign is dropped: 3
        // oranges down to 0 is 3 moved.
        const int moved = std::abs(s.hand(c.carrier).handItemNum() - carried);
        // With a single item moved, one tick per item and one per pile would look the same.
        ASSERT_GE(moved, 2) << "the station handed over too little to tell";
        EXPECT_EQ(s.r.haptics.ticksAsked() - before, c.perItem ? moved : 1);
    }
}

}  // namespace
}  // namespace production_test
