#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "customers/TableNeed.h"
#include "platform/Runtime.h"
#include "platform/resources/SceneLoader.h"
#include "production/PlayerHand.h"
#include "production/PutDowm.h"
#include "production/SpawnFin.h"
#include "staff/Waiter.h"
#include "staff/Worker.h"
#include "support/QuietRuntime.h"
#include "support/TempFolder.h"

namespace {

constexpr double kTick = 0.1;

// The stored progress of a level with everything bought but the exit: each price list's
// length is the number of steps there are to buy.
void buyEverything(platform::Runtime& r, int level) {
    const auto file =
        platform::SceneLoader::readJson(std::filesystem::path(PULP_RESOURCES_DIR) /
                                            ("levels/Level" + std::to_string(level) + ".json"),
                                        "level");
    auto steps = [&](const char* list) {
        for (const auto& c : file["objects"][0]["components"])
            if (c["type"] == "LevelData") return static_cast<int>(c[list].size());
        return 0;
    };
    auto& p = r.prefs();
    p.setInt("Level", level);
    p.setInt("firstCoin", 2);
    p.setInt("newGuide", 1);
    for (int t = 0; t < 5; ++t) p.setInt("table" + std::to_string(t), 1);
    p.setInt("buildLevel0", steps("bulidNeedCoin"));
    p.setInt("buildLevel1", steps("bulidNeedCoin_2"));
    p.setInt("carLevel", steps("carNeedCoin"));
    p.setInt("workerLevel", steps("workerNeedCoin"));
    p.setInt("waiterLevel", steps("waiterNeedCoin"));
    p.setInt("shoeLevel", steps("shoeNeedCoin"));
}

struct Stillness {
    glm::vec3 at{0.f};
    int ticks = 0;
    int worst = 0;
    void watch(const glm::vec3& p, int carried) {
        if (carried > 0 && glm::distance(p, at) < 1e-4f) {
            worst = std::max(worst, ++ticks);
        } else {
            ticks = 0;
        }
        at = p;
    }
};

void runLevel(int level) {
    app::registerAllComponents();
    testsupport::TempFolder folder;
    platform::RuntimeOptions options = testsupport::quiet();
    options.seed = 7;
    platform::Runtime r(options);
    r.paths.persistentDataPath = folder.path();
    buyEverything(r, level);
    for (auto& root : r.resources.loadObjects("scenes/Main")) r.scene.adopt(std::move(root));
    r.frame(kTick);
    r.frame(kTick);

    auto* worker = r.scene.findComponent<staff::Worker>(false);
    auto* waiter = r.scene.findComponent<staff::Waiter>(false);
    ASSERT_NE(worker, nullptr);
    ASSERT_NE(waiter, nullptr);
    auto trays = r.scene.findComponents<production::PutDowm>(false);
    auto tables = r.scene.findComponents<customers::TableNeed>(false);
    ASSERT_EQ(trays.size(), 2u);
    ASSERT_EQ(tables.size(), 5u);
    platform::GameObject* player = r.scene.find("Level" + std::to_string(level) + "/Player");
    ASSERT_NE(player, nullptr);
    const glm::vec3 park = player->transform().position();

    Stillness workerStill, waiterStill;
    std::vector<int> lastCount(trays.size(), 0);
    int fruitPut = 0, paidOrders = 0, mostCoins = 0;
    std::vector<bool> lastMoney(tables.size(), false);
    const int ticks = 30 * 60 * 10;
    int collectAt = -1;
    for (int t = 0; t < ticks; ++t) {
        r.frame(kTick);
        for (std::size_t i = 0; i < trays.size(); ++i) {
            if (trays[i]->count > lastCount[i]) fruitPut += trays[i]->count - lastCount[i];
            lastCount[i] = trays[i]->count;
        }
        for (std::size_t i = 0; i < tables.size(); ++i) {
            if (tables[i]->money && !lastMoney[i]) ++paidOrders;
            lastMoney[i] = tables[i]->money;
            if (auto* pile = tables[i]->gameObject().child(1))
                mostCoins = std::max(mostCoins, static_cast<int>(pile->childCount()));
        }
        workerStill.watch(worker->transform().position(), worker->workerHand->handItemNum());
        waiterStill.watch(waiter->transform().position(), waiter->workerHand->handItemNum());
        // Every two minutes the player walks past the tables and takes their coins.
        if (t % (30 * 10) == 0 && t > 0) collectAt = 0;
        if (collectAt >= 0) {
            const std::size_t table = static_cast<std::size_t>(collectAt / 5);
            if (table < tables.size()) {
                player->transform().setPosition(tables[table]->transform().position() +
                                                glm::vec3(0, 0, 1.4f));
                ++collectAt;
            } else {
                player->transform().setPosition(park);
                collectAt = -1;
            }
        }
        if (t % (60 * 10) == 0) {
            std::printf(
                "t=%d min: fruit %d orders %d coin %d worker %d/%d still %d waiter st %d now %d "
                "hand %d still %d\n",
                t / 600, fruitPut, paidOrders, r.prefs().getInt("Coin"), worker->workerState,
                worker->workerHand->handItemNum(), workerStill.worst, waiter->tarState,
                waiter->nowState, waiter->workerHand->handItemNum(), waiterStill.worst);
            for (auto* tr : trays)
                std::printf("  tray kind %d count %d juicer spawn %d finish %d\n", tr->finType,
                            tr->count, tr->spawnFin->spawnNum, tr->spawnFin->finishNum);
            std::printf(
                "  waiter take %d tarTable %s need %d %d carrying %d %d workNum %d serve %d\n",
                waiter->takeNum,
                waiter->tarTable ? waiter->tarTable->gameObject().parent()->parent()->name().c_str()
                                 : "-",
                waiter->tarTable ? waiter->tarTable->needList[0] : -1,
                waiter->tarTable ? waiter->tarTable->needList[1] : -1,
                waiter->workerHand->typeFinishItem()[0], waiter->workerHand->typeFinishItem()[1],
                waiter->workNum, waiter->serve);
            {
                auto wp = waiter->transform().position();
                auto hp = waiter->workerHand->transform().position();
                std::printf(
                    "  waiter at %.2f %.2f hand %.2f %.2f tar %.2f %.2f discard %d tag %d\n", wp.x,
                    wp.z, hp.x, hp.z, waiter->moveTar.x, waiter->moveTar.z, waiter->discard,
                    waiter->tagNum);
            }
            for (auto* tb : tables)
                std::printf("  table %s need %d %d money %d\n",
                            tb->gameObject().parent()->parent()->name().c_str(), tb->needList[0],
                            tb->needList[1], tb->money);
        }
    }
    std::printf("objects %zu version %llu\n", r.scene.objectCount(),
                (unsigned long long)r.scene.version());
    std::printf("end: fruit %d orders %d coin %d mostCoins %d workerStill %d waiterStill %d\n",
                fruitPut, paidOrders, r.prefs().getInt("Coin"), mostCoins, workerStill.worst,
                waiterStill.worst);
}

// Level 1 hires no waiter; level 2 is the first with both helpers.
TEST(StaffLongRun, LevelTwo) {
    runLevel(2);
}
TEST(StaffLongRun, LevelFour) {
    runLevel(4);
}

}  // namespace
