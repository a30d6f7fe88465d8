#include <gtest/gtest.h>

#include <algorithm>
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

namespace staff_test {
namespace {

// One physics tick a frame.
constexpr double kFrame = 0.02;
constexpr int kFramesPerSecond = 50;
// Half an hour takes seconds in an optimised build. Unoptimised and sanitised builds, some 25
// times slower, run the first 3 minutes of it: the same paths for the sanitisers to watch,
// with the expected figures scaled down to match.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr int kMinutes = 30;
#else
constexpr int kMinutes = 3;
#endif

// The stored progress of a level with everything bought but the exit: each price list's
// length is the number of steps there are to buy.
void buyEverything(platform::Runtime& r, int level) {
    const auto file =
        platform::SceneLoader::readJson(std::filesystem::path(PULP_BUILD_RESOURCES_DIR) /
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

// How long a carrier has stood on one spot holding the same pile: taking or handing over an
// item is work, standing with nothing happening is what a stranded carrier does. A waiter
// waiting at a juicer while the worker picks, delivers or the juicer takes in fruit for it is
// not stranded either: `supply` counts what is on the way, and any change to it starts the count
// again.
struct Stillness {
    glm::vec3 at{0.f};
    int pile = 0, supply = 0;
    int frames = 0;
    int worst = 0;
    void watch(const platform::Component& who, const production::PlayerHand& hand,
               int nowSupply = 0) {
        const glm::vec3 p = who.transform().position();
        const int carried = hand.handItemNum();
        const bool still = carried > 0 && carried == pile && p == at && nowSupply == supply;
        frames = still ? frames + 1 : 0;
        worst = std::max(worst, frames);
        at = p;
        pile = carried;
        supply = nowSupply;
    }
};

// The fruit of the kind the waiter is fetching along its way: in the worker's pile, on the tray,
// in the juicer.
int waiterSupply(const staff::Waiter& waiter, const staff::Worker& worker,
                 const std::vector<production::PutDowm*>& trays) {
    const int kind = waiter.takeNum;
    int n = worker.workerHand ? worker.workerHand->typeItem()[static_cast<std::size_t>(kind)] : 0;
    for (const auto* tray : trays)
        if (tray->finType == kind)
            n += tray->count + (tray->spawnFin ? tray->spawnFin->spawnNum : 0);
    return n;
}

struct Figures {
    std::vector<int> fruitOnTray;  // per tray kind
    int orders = 0;                // orders completed, all by the waiter
    int mostCoinsOnATable = 0;
    int coins = 0;
    int playerCarried = 0;
    double workerStill = 0, waiterStill = 0;  // seconds
    double waiterWaited = 0;  // seconds still with its pile, juice on the way or not
};

// Play with everything bought and nobody but the staff serving. Every 30 s
// the player steps up to each table in turn and takes its coins, as a player would. Where no
// waiter is for hire the player serves too: first it takes what juice it can carry.
Figures run(int level) {
    app::registerAllComponents();
    testsupport::TempFolder folder;
    platform::RuntimeOptions options = testsupport::quiet();
    options.seed = 7;
    platform::Runtime r(options);
    r.paths.persistentDataPath = folder.path();
    buyEverything(r, level);
    for (auto& root : r.resources.loadObjects("scenes/Main")) r.scene.adopt(std::move(root));
    r.frames(kFramesPerSecond, kFrame);  // the zones switch on what was bought

    Figures f;
    auto* worker = r.scene.findComponent<staff::Worker>();
    auto* waiter = r.scene.findComponent<staff::Waiter>();
    auto trays = r.scene.findComponents<production::PutDowm>();
    auto tables = r.scene.findComponents<customers::TableNeed>();
    platform::GameObject* player = r.scene.find("Level" + std::to_string(level) + "/Player");
    EXPECT_TRUE(worker && player);
    EXPECT_FALSE(trays.empty());
    EXPECT_EQ(tables.size(), level == 1 ? 4u : 5u) << "level 1 sells four tables";
    if (!worker || !player || trays.empty()) return f;
    auto& playerHand = *player->getComponentInChildren<production::PlayerHand>();
    const glm::vec3 park = player->transform().position();
    // Standing in front of the first juicer's counter, where its collecting volume reaches.
    std::vector<glm::vec3> stops;
    if (!waiter)
        stops.push_back(trays.front()->spawnFin->gameObject().parent()->transform().position() +
                        glm::vec3(0.f, 0.f, -3.3f));
    for (const auto* table : tables)
        stops.push_back(table->transform().position() + glm::vec3(0.f, 0.f, 1.4f));

    f.fruitOnTray.assign(2, 0);
    std::vector<int> lastCount(2, 0);
    std::vector<bool> open(tables.size(), false);
    Stillness workerStill, waiterStill, waiterWaited;
    int sweep = -1;
    for (int frame = 0; frame < kMinutes * 60 * kFramesPerSecond; ++frame) {
        if (frame % (30 * kFramesPerSecond) == 0) sweep = 0;
        if (sweep >= 0) {
            // Half a second at each table, then back where it started.
            const std::size_t at = static_cast<std::size_t>(sweep / (kFramesPerSecond / 2));
            player->transform().setPosition(at < stops.size() ? stops[at] : park);
            sweep = at < stops.size() ? sweep + 1 : -1;
        }
        r.frame(kFrame);

        for (auto* tray : trays) {
            const auto k = static_cast<std::size_t>(tray->finType);
            f.fruitOnTray[k] += std::max(0, tray->count - lastCount[k]);
            lastCount[k] = tray->count;
        }
        for (std::size_t i = 0; i < tables.size(); ++i) {
            const auto& need = tables[i]->needList;
            const bool wants = need.size() == 2 && (need[0] > 0 || need[1] > 0);
            if (open[i] && !wants) ++f.orders;
            open[i] = wants;
            if (const platform::GameObject* pile = tables[i]->gameObject().child(1))
                f.mostCoinsOnATable =
                    std::max(f.mostCoinsOnATable, static_cast<int>(pile->childCount()));
        }
        f.playerCarried = std::max(f.playerCarried, playerHand.handItemNum());
        workerStill.watch(*worker, *worker->workerHand);
        if (!waiter) continue;
        waiterStill.watch(*waiter, *waiter->workerHand, waiterSupply(*waiter, *worker, trays));
        waiterWaited.watch(*waiter, *waiter->workerHand);
    }
    f.coins = r.prefs().getInt("Coin");
    f.workerStill = workerStill.worst / double(kFramesPerSecond);
    f.waiterStill = waiterStill.worst / double(kFramesPerSecond);
    f.waiterWaited = waiterWaited.worst / double(kFramesPerSecond);
    return f;
}

// The figures expected of half an hour, scaled to the span run; both levels give 2 to 7 times
// as much.
void expectTheStaffKeptWorking(const Figures& f, const std::vector<int>& traysInUse) {
    const int tenths = kMinutes / 3;  // tenths of half an hour
    for (int k : traysInUse) {
        SCOPED_TRACE("tray " + std::to_string(k));
        EXPECT_GE(f.fruitOnTray[static_cast<std::size_t>(k)], 15 * tenths)
            << "refilled again and again";
    }
    EXPECT_EQ(f.playerCarried, 0) << "so every order was the waiter's";
    EXPECT_GE(f.orders, 3 * tenths);
    EXPECT_GE(f.mostCoinsOnATable, 10) << "coins pile up between the player's rounds";
    EXPECT_GE(f.coins, 50 * tenths);
    EXPECT_LT(f.workerStill, 30.0);
    EXPECT_LT(f.waiterStill, 30.0);
    std::printf(
        "%d minutes: fruit on trays %d + %d, orders %d, coins %d (at most %d on a table), "
        "still with a pile: worker %.1f s, waiter %.1f s (%.1f s counting its waits for juice on "
        "the way)\n",
        kMinutes, f.fruitOnTray[0], f.fruitOnTray[1], f.orders, f.coins, f.mostCoinsOnATable,
        f.workerStill, f.waiterStill, f.waiterWaited);
}

// Level 1 hires no waiter and builds only the orange juicer: the worker keeps its tray full.
TEST(StaffLongRun, LevelOneWithEverythingBoughtKeepsPicking) {
    const Figures f = run(1);
    const int tenths = kMinutes / 3;
    EXPECT_GE(f.fruitOnTray[1], 15 * tenths) << "refilled again and again";
    EXPECT_GE(f.orders, 3 * tenths);
    EXPECT_LT(f.workerStill, 30.0);
    std::printf("%d minutes: fruit on the tray %d, orders %d, worker still with a pile %.1f s\n",
                kMinutes, f.fruitOnTray[1], f.orders, f.workerStill);
}

TEST(StaffLongRun, LevelTwoWithEverythingBoughtKeepsServing) {
    expectTheStaffKeptWorking(run(2), {0, 1});
}

TEST(StaffLongRun, LevelFourWithEverythingBoughtKeepsServing) {
    expectTheStaffKeptWorking(run(4), {0, 1});
}

}  // namespace
}  // namespace staff_test
