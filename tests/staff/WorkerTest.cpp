#include <algorithm>
#include <functional>
#include <vector>

#include "platform/render_data/Animator.h"
#include "staff/StaffStand.h"

namespace staff_test {
namespace {

using production::SpawnType;

const char* const kSpots[] = {"Trees/Row/Spot0", "Trees/Row/Spot1", "Trees/Row/Spot2"};

// Which row spot the worker aims at: its index, or -1 for none.
int spotAimedAt(const Stand& s) {
    for (int i = 0; i < 3; ++i)
        if (s.worker().moveTar == s.at(kSpots[i])) return i;
    return -1;
}

// A fresh tree has nothing yet and grows its first fruit on its first tick: this one not
// for the length of a test.
void strip(Stand& s, const std::string& tree) {
    s.object(tree).getComponent<production::SpawnOri>()->spawnTime = 0;
}

void fillTray(Stand& s, int kind) {
    s.tray(kind).count = production::PutDowm::maxCount;
    s.juicerOf(kind).spawnNum = s.juicerOf(kind).capacity();  // so the tray stays full
}

// Each search toggles the scan direction: down, up, up, down, down, up, up, down.
TEST(Worker, SuccessiveSearchesScanTheGroupDownUpUpDown) {
    Stand s;
    s.dismiss("WaiterArea");
    std::vector<int> aimed;
    for (int i = 0; i < 8; ++i) {
        s.ticks(1);
        aimed.push_back(spotAimedAt(s));
        s.worker().moveTar = glm::vec3(0.f);  // searches again next tick
    }
    EXPECT_EQ(aimed, (std::vector<int>{2, 0, 0, 2, 2, 0, 0, 2}));
}

// The first search runs downward through the row: the last qualifying spot is chosen.
TEST(Worker, ChoosesASpotWhoseTreesHaveFruitAndRoomAtTheirTrays) {
    struct Case {
        const char* what;
        std::function<void(Stand&)> setUp;
        int spot;
    };
    const std::vector<Case> cases = {
        {"every spot ready", [](Stand&) {}, 2},
        {"spot 2's trees bare",
         [](Stand& s) {
             strip(s, "Trees/Row/Spot2/TomatoTree");
             strip(s, "Trees/Row/Spot2/OrangeTree");
         },
         1},
        {"a fruit still growing counts",
         [](Stand& s) {
             strip(s, "Trees/Row/Spot2/TomatoTree");
             strip(s, "Trees/Row/Spot2/OrangeTree");
             // grows one on the first tick, ripe only 0.5 s later
             s.object("Trees/Row/Spot2/OrangeTree")
                 .getComponent<production::SpawnOri>()
                 ->spawnTime = 400;
         },
         2},
        {"spot 2's fruit is all for a full tray",
         [](Stand& s) {
             fillTray(s, 1);
             strip(s, "Trees/Row/Spot2/TomatoTree");
             s.object("Trees/Row/Spot1/OrangeTree").setActive(false);
         },
         1},
        {"a full tray skips spot 2 though its other tree has fruit for a tray with room",
         [](Stand& s) {
             fillTray(s, 0);
             s.object("Trees/Row/Spot1/TomatoTree").setActive(false);
         },
         1},
        {"a switched-off tree does not count",
         [](Stand& s) {
             fillTray(s, 0);
             s.object("Trees/Row/Spot2/TomatoTree").setActive(false);
         },
         2},
        {"a spot without its trees is no spot",
         [](Stand& s) {
             s.r.scene.destroy(s.object("Trees/Row/Spot2/TomatoTree"));
             s.r.scene.destroy(s.object("Trees/Row/Spot2/OrangeTree"));
         },
         1},
        {"an extra tree of kind 0 needs room at tray 0",
         [](Stand& s) {
             fillTray(s, 0);
             for (const char* spot : kSpots)
                 s.object(std::string(spot) + "/TomatoTree").setActive(false);
             platform::GameObject& extra = s.r.scene.instantiate(
                 s.object("Trees/Row/Spot1/TomatoTree"), &s.object("Trees/Row/Spot2"));
             extra.setActive(true);
             s.object("Trees/Row/Spot2/OrangeTree").setActive(false);
         },
         1},
        {"an extra tree of kind 1 needs room at tray 1",
         [](Stand& s) {
             fillTray(s, 0);
             for (const char* spot : kSpots)
                 s.object(std::string(spot) + "/TomatoTree").setActive(false);
             s.r.scene.instantiate(s.object("Trees/Row/Spot1/OrangeTree"),
                                   &s.object("Trees/Row/Spot2"));
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stand s;
        s.dismiss("WaiterArea");
        c.setUp(s);
        s.ticks(1);
        EXPECT_EQ(spotAimedAt(s), c.spot);
    }
}

// A tray full of one kind must not keep the worker from the trees of the other kind when
// every spot grows both: it then takes a spot with fruit for the tray with room.
TEST(Worker, WithEveryFittingSpotBlockedByAFullTrayItStillPicksForTheOther) {
    Stand s;
    s.dismiss("WaiterArea");
    fillTray(s, 1);
    s.ticks(1);
    EXPECT_EQ(spotAimedAt(s), 2);
    s.seconds(30);
    EXPECT_GT(s.tray(0).count + s.juicerOf(0).spawnNum, 0) << "tomatoes delivered";
    EXPECT_EQ(s.tray(1).count, production::PutDowm::maxCount);
}

TEST(Worker, WithNoTreeToGoToAndNothingCarriedItStandsStill) {
    Stand s;
    s.dismiss("WaiterArea");
    for (const char* spot : kSpots) {
        strip(s, std::string(spot) + "/TomatoTree");
        strip(s, std::string(spot) + "/OrangeTree");
    }
    const glm::vec3 from = s.worker().transform().position();
    s.ticks(50);
    EXPECT_EQ(s.worker().transform().position(), from);
    EXPECT_TRUE(s.worker().moveTar == glm::vec3(0.f));
    EXPECT_EQ(s.component<platform::Animator>("WorkerArea/Worker/Model").getFloat("Speed"), 0.f);
    EXPECT_EQ(s.worker().workerState, staff::Worker::kCollecting);
}

// Delivery, kind 0 first, re-aimed every 0.5 s; what no tray takes goes to the bin. No tree is
// in play here, so each run ends with the worker empty-handed.
TEST(Worker, DeliversKindZeroFirstAndTakesTheRestToTheBin) {
    enum Stop { Tray0, Tray1, Bin };
    struct Case {
        const char* what;
        std::vector<SpawnType> carried;
        std::function<void(Stand&)> setUp;
        std::vector<Stop> stops;
    };
    const auto T = SpawnType::tomato, O = SpawnType::oriange;
    const std::vector<Case> cases = {
        {"both trays have room", {O, T, O}, [](Stand&) {}, {Tray0, Tray1}},
        {"tray 0 is full", {T, T, O}, [](Stand& s) { fillTray(s, 0); }, {Tray1, Bin}},
        {"both trays are full",
         {O, T},
         [](Stand& s) {
             fillTray(s, 0);
             fillTray(s, 1);
         },
         {Bin}},
        {"juicer 1 is not built",
         {T, O},
         [](Stand& s) { s.object("TomatoArea/Installation").setActive(false); },
         {Tray1, Bin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stand s;
        s.dismiss("WaiterArea");
        s.object("Trees").setActive(false);
        c.setUp(s);
        for (SpawnType kind : c.carried) s.workerHand().GetItem(&s.item(kind));
        const glm::vec3 places[] = {s.at("TomatoArea/Installation/Tray"),
                                    s.at("OrangeArea/Installation/Tray"), s.at("Bin")};
        std::vector<Stop> stops;
        for (int t = 0; t < 60 * 50 && s.workerHand().handItemNum() > 0; ++t) {
            s.ticks(1);
            for (int p = 0; p < 3; ++p)
                if (s.worker().moveTar == places[p] && (stops.empty() || stops.back() != p))
                    stops.push_back(static_cast<Stop>(p));
        }
        EXPECT_EQ(stops, c.stops);
        EXPECT_EQ(s.workerHand().handItemNum(), 0);
    }
}

}  // namespace
}  // namespace staff_test
