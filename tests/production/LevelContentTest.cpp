/*
 * Instantiates each of the four level templates and checks the objects, child order and references
 * in it: both juicer installations, the bin, the tree spots and the player's hand.
 * expectInstallation covers one juicer area and is called twice per level, with that juicer's
 * kinds and the length of its price list. No frame is run, so the checks see a level as
 * instantiation leaves it.
 */
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/ui/WorldLabel.h"
#include "production/ProductionTestSupport.h"
#include "production/PutDowm.h"
#include "production/SpawnFin.h"
#include "production/SpawnOri.h"
#include "production/Trash.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"

namespace production_test {
namespace {

using production::PutDowm;
using production::SpawnFin;
using production::SpawnOri;
using production::SpawnType;

// Each juicer installation as shipped: the juicer's number, the kind its tray takes, the tray
// feeding that same juicer, and a slot for every item of its largest capacity (a fed item with
// no free slot would stay counted for ever).
void expectInstallation(const platform::GameObject* area, int finType, int trayKind,
                        std::size_t prices) {
    ASSERT_NE(area, nullptr);
    const platform::GameObject* installation = area->child(0);
    ASSERT_NE(installation, nullptr);
    EXPECT_FALSE(installation->activeSelf());  // shown by its purchase zone
    const platform::GameObject* juicerObject = installation->find("Juicer");
    const platform::GameObject* trayObject = installation->find("Tray");
    ASSERT_TRUE(juicerObject && trayObject);
    const auto* juicer = juicerObject->getComponent<SpawnFin>();
    const auto* tray = trayObject->getComponent<PutDowm>();
    ASSERT_TRUE(juicer && tray);
    // The two finType fields do not number the kinds alike: juicer 0 goes with a tray of kind 1,
    // juicer 1 with a tray of kind 0.
    EXPECT_EQ(juicer->finType, finType);
    EXPECT_EQ(tray->finType, trayKind);
    EXPECT_EQ(tray->spawnFin.get(), juicer);
    EXPECT_EQ(trayObject->parent(), installation);  // a worker counts a tray by its parent
    // The first price adds no capacity and each later one adds kCapacityPerLevel, so a list of
    // four prices needs maxSpawnNum + 3 * kCapacityPerLevel slots. The cast comes before the
    // subtraction so that an empty list gives -1 instead of wrapping round as an unsigned number.
    const int largest =
        SpawnFin::maxSpawnNum + SpawnFin::kCapacityPerLevel * (static_cast<int>(prices) - 1);
    EXPECT_GE(static_cast<int>(juicerObject->childCount()), largest);
    EXPECT_GE(static_cast<int>(trayObject->childCount()), PutDowm::maxCount);
    EXPECT_TRUE(juicer->startPos && juicer->endPos && juicer->dvs && juicer->kinfeAnmt_1 &&
                juicer->kinfeAnmt_2 && juicer->maxCvs);
    EXPECT_TRUE(tray->numText && tray->maxCvs);
}

TEST(LevelContent, JuicersTraysTreesAndTheBinStandWhereTheLayoutExpectsThem) {
    app::registerAllComponents();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        platform::Runtime r(testsupport::quiet());
        platform::GameObject& level =
            r.scene.instantiate(r.resources.loadTemplate("levels/Level" + std::to_string(n)));
        const auto* data = level.getComponent<progress::LevelData>();
        const auto* process = level.getComponent<progress::LevelProcess>();
        ASSERT_TRUE(data && process);

        expectInstallation(level.find("JuicerArea0"), 0, 1, data->bulidNeedCoin.size());
        // Juicer 1 has a price list of its own, bulidNeedCoin_2, so its slots are checked against
        // the length of that list.
        expectInstallation(level.find("LockObj/JuicerArea1"), 1, 0, data->bulidNeedCoin_2.size());
        // The guide's put-down point is juicer 0's tray itself, so a template that replaces the
        // tray must point putPos at the new one.
        EXPECT_EQ(process->putPos.get(), &level.find("JuicerArea0/Installation/Tray")->transform());
        ASSERT_NE(level.find("Bin"), nullptr);
        EXPECT_NE(level.find("Bin")->getComponent<production::Trash>(), nullptr);

        // Spot groups -> tree spots -> trees at children 4 (tomato) and 5 (orange).
        const platform::GameObject* trees = level.find("Trees");
        ASSERT_NE(trees, nullptr);
        EXPECT_EQ(process->lockTree.get(), trees->child(1));
        int oranges = 0;
        for (const auto& group : trees->children()) {
            // An empty group would skip the loop below and pass unnoticed.
            EXPECT_GT(group->childCount(), 0u) << group->name();
            for (const auto& spot : group->children()) {
                SCOPED_TRACE(spot->path());
                // Ends the test before child(4) and child(5) are dereferenced on a spot with too
                // few children.
                ASSERT_GE(spot->childCount(), 6u);
                const auto* tomato = spot->child(4)->getComponent<SpawnOri>();
                const auto* orange = spot->child(5)->getComponent<SpawnOri>();
                ASSERT_TRUE(tomato && orange);
                EXPECT_EQ(tomato->type, SpawnType::tomato);
                EXPECT_EQ(orange->type, SpawnType::oriange);
                for (const auto* tree : {tomato, orange}) {
                    EXPECT_GE(static_cast<int>(tree->gameObject().childCount()), tree->maxCount);
                    EXPECT_TRUE(tree->spawner);
                }
                // This reads the tree's own active flag, so orange trees in the locked second
                // group count towards the five even while that group is hidden.
                if (spot->child(5)->activeSelf()) ++oranges;
                // Level 1 orders orange juice only: no tomato plants there.
                if (n == 1) {
                    EXPECT_FALSE(spot->child(4)->activeSelf());
                }
            }
        }
        EXPECT_GE(oranges, 5);

        // The player's pile: the hand under the model, tagged for the stations, and its label.
        const platform::GameObject* hand = level.find("Player/Model/Hand");
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->tag(), "Player");
        // Carried items are children of the hand, so one left in the template would look like
        // something already picked up.
        EXPECT_EQ(hand->childCount(), 0u);
        const auto* stack = hand->getComponent<production::PlayerHand>();
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->carrier(), production::CarrierKind::Player);
        ASSERT_TRUE(stack->maxCvs && stack->anm);
        ASSERT_NE(stack->maxCvs->child(1), nullptr);
        EXPECT_NE(stack->maxCvs->child(1)->getComponent<platform::WorldLabel>(), nullptr);
        const auto* volume = hand->getComponent<platform::Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
    }
}

}  // namespace
}  // namespace production_test
