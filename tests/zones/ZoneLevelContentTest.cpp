/*
 * Loads the templates of levels 1 to 4 and checks that their object trees have the shape and links
 * the zone code counts on, without running a tick. Much of that shape is child order: in a sales
 * area child 0 is what is sold and child 1 is the zone, so reordering objects in a level can fail
 * here even though nothing is missing. The lookup by path throws, and two helpers check the parts
 * shared by zones and by hired helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/ui/WorldLabel.h"
#include "production/PlayerHand.h"
#include "progress/LevelData.h"
#include "support/QuietRuntime.h"
#include "zones/CheckBuild.h"
#include "zones/CheckCar.h"
#include "zones/CheckNextLevel.h"
#include "zones/CheckShoe.h"
#include "zones/CheckStaff.h"
#include "zones/CheckTable.h"
#include "zones/TriggerTips.h"

namespace {

using platform::GameObject;

// For objects every level must have: a missing path throws with its name, which ends the test, as
// a reference can't stand for nothing. Use find directly where absence is allowed.
const GameObject& at(const GameObject& level, const std::string& path) {
    const GameObject* o = level.find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

// A zone as the base reads it: a trigger, the price and level labels at children 0 and 1, the
// completion effect at child 2 (inactive), and a tip.
void expectZoneLayout(const GameObject& zone) {
    SCOPED_TRACE(zone.path());
    const auto* trigger = zone.getComponent<platform::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    ASSERT_GE(zone.childCount(), 3u);
    // Checked first because the lines below reach for children 0 to 2 by index.
    for (std::size_t holder : {0u, 1u}) {
        // The text is not on the holder but on the holder's own first child.
        const GameObject* label = zone.child(holder)->child(0);
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->getComponent<platform::WorldLabel>(), nullptr);
    }
    EXPECT_FALSE(zone.child(2)->activeSelf());
    const auto* tips = zone.getComponent<zones::TriggerTips>();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->tipsPF);
}

// A helper the zone hires: named as the carriers are told apart, off until hired, and holding
// a hand volume tagged "Player" two levels down.
void expectHelper(const GameObject& helper, const char* name) {
    EXPECT_EQ(helper.name(), name);
    EXPECT_FALSE(helper.activeSelf());
    const GameObject* hand = helper.find("Model/Hand");
    // A failed ASSERT leaves only this helper, so the test goes on to the next area.
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->compareTag("Player"));
    EXPECT_NE(hand->getComponent<production::PlayerHand>(), nullptr);
}

// Every level sells what its price lists price, from zones laid out where the level plan puts
// them and wired to the things they sell.
TEST(ZoneLevelContent, EveryLevelHasItsZones) {
    // Comes before the first template is loaded, since the checks look for the game's own
    // component types on the loaded objects.
    app::registerAllComponents();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        platform::Runtime r(testsupport::quiet());
        const GameObject& level = r.resources.loadTemplate("levels/Level" + std::to_string(n));
        const auto& prices = *level.getComponent<progress::LevelData>();

        const GameObject& juicer0 = at(level, "JuicerArea0/BuildZone");
        const GameObject& juicer1 = at(level, "LockObj/JuicerArea1/BuildZone");
        const auto* build0 = juicer0.getComponent<zones::CheckBuild>();
        const auto* build1 = juicer1.getComponent<zones::CheckBuild>();
        ASSERT_TRUE(build0 && build1);
        EXPECT_EQ(build0->buildNum, 0);
        EXPECT_EQ(build1->buildNum, 1);
        if (n == 1)
            EXPECT_FALSE(build0->nextCheckBuild) << "level 1 has one juicer, upgraded in place";
        else
            EXPECT_EQ(build0->nextCheckBuild.get(), build1)
                << "juicer 0's zone leads to juicer 1's";
        // The chain ends at juicer 1, so at most one handover is wired through this link.
        EXPECT_FALSE(build1->nextCheckBuild);
        for (const GameObject* z : {&juicer0, &juicer1}) {
            expectZoneLayout(*z);
            EXPECT_FALSE(z->parent()->child(0)->activeSelf()) << "the juicer waits to be built";
        }

        // Indexed by table number, as the tables hang under different parents: k = 0 gives
        // LockTable/TableArea0 and k = 4 gives CarTables/TableArea4. The list must stay as long as
        // the price list checked below.
        const char* tableParents[] = {"LockTable", "LockObj", "LockObj", "LockObj", "CarTables"};
        ASSERT_EQ(prices.tableNeedCoin.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            const GameObject& area =
                at(level, std::string(tableParents[k]) + "/TableArea" + std::to_string(k));
            // In a table's area child 0 is the table, off until bought, child 1 the zone and child
            // 2 the object that the zone's hideObj must point to.
            const GameObject& zone = *area.child(1);
            const auto* table = zone.getComponent<zones::CheckTable>();
            ASSERT_NE(table, nullptr) << k;
            EXPECT_EQ(table->num, k);
            EXPECT_EQ(table->hideObj.get(), area.child(2));
            EXPECT_FALSE(area.child(0)->activeSelf());
            expectZoneLayout(zone);
        }

        const GameObject& worker = at(level, "LockObj/WorkerArea");
        ASSERT_NE(worker.child(1)->getComponent<zones::CheckWorker>(), nullptr);
        expectHelper(*worker.child(0), "Worker");
        expectZoneLayout(*worker.child(1));
        const GameObject& waiter = at(level, "LockObj/WaiterArea");
        ASSERT_NE(waiter.child(1)->getComponent<zones::CheckWaiter>(), nullptr);
        expectHelper(*waiter.child(0), "Waiter");
        expectZoneLayout(*waiter.child(1));

        const GameObject& cars = at(level, "LockObj/CarArea");
        ASSERT_NE(cars.child(1)->getComponent<zones::CheckCar>(), nullptr);
        expectZoneLayout(*cars.child(1));
        // Each price buys one more car, so a spare car could never appear and a spare price would
        // have no car to show.
        EXPECT_EQ(cars.child(0)->childCount(), prices.carNeedCoin.size()) << "one car a price";
        for (const auto& car : cars.child(0)->children()) EXPECT_FALSE(car->activeSelf());

        const GameObject& exit = at(level, "LockObj/NextLevelArea/Zone");
        const auto* next = exit.getComponent<zones::CheckNextLevel>();
        ASSERT_NE(next, nullptr);
        expectZoneLayout(exit);
        // Both links are checked before the door's children are counted through one of them.
        ASSERT_TRUE(next->door && next->cvs);
        EXPECT_GE(next->door->childCount(), 3u) << "two wings and what hides on opening";
        EXPECT_GT(prices.nextLevelNeed, 0);

        // Uses find instead of at, because on level 1 the right answer is null. The comparison
        // works both ways: it fails for shoes on level 1 and for a later level without them.
        const GameObject* shoe = level.find("LockObj/ShoeArea/Zone");
        EXPECT_EQ(shoe != nullptr, n >= 2) << "no shoes for sale on level 1";
        if (shoe) {
            EXPECT_NE(shoe->getComponent<zones::CheckShoe>(), nullptr);
            expectZoneLayout(*shoe);
            EXPECT_GE(shoe->childCount(), 4u) << "child 3 hides once shoes are owned";
        }

        // The bin sells nothing, so only its tip is checked and not the layout of a zone.
        EXPECT_NE(at(level, "Bin").getComponent<zones::TriggerTips>(), nullptr);
    }
}

}  // namespace
