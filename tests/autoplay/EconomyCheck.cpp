/*
 * Compares the wallet, the purchase zones and the save after each frame with what they were a
 * frame earlier. The zones of a level are gathered when its object id changes; from then on each
 * zone's count gives the coins it took, which bounds how far the wallet may fall. It has to be
 * called after every frame of one game, in order, because the wallet check relies on the last
 * frame's values.
 */
#include "autoplay/EconomyCheck.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "shell/M_Level.h"
#include "shell/M_Main.h"
#include "zones/CheckBuild.h"
#include "zones/CheckCar.h"
#include "zones/CheckNextLevel.h"
#include "zones/CheckShoe.h"
#include "zones/CheckStaff.h"
#include "zones/CheckTable.h"

namespace autoplay_test {

// Tables and juicers have one key per number, so table 2 gives "tableHasCost2"; the other kinds
// share one key each. An unlisted kind gives "".
std::string paidKey(const zones::TriggerCheck& z) {
    if (auto* t = dynamic_cast<const zones::CheckTable*>(&z))
        return "tableHasCost" + std::to_string(t->num);
    if (auto* b = dynamic_cast<const zones::CheckBuild*>(&z))
        return "buildHasCost" + std::to_string(b->buildNum);
    if (dynamic_cast<const zones::CheckCar*>(&z)) return "carHasCost";
    if (dynamic_cast<const zones::CheckWorker*>(&z)) return "workerHasCost";
    if (dynamic_cast<const zones::CheckWaiter*>(&z)) return "waiterHasCost";
    if (dynamic_cast<const zones::CheckShoe*>(&z)) return "shoeHasCost";
    if (dynamic_cast<const zones::CheckNextLevel*>(&z)) return "nextLevelHasCost";
    return "";
}

// Taking off what the zone has already counted makes the start amount right even if it took coins
// before this look: 32 saved with 2 taken means it started at 30.
void EconomyCheck::addZones(const platform::GameObject& o, const platform::PrefsStore& prefs) {
    for (zones::TriggerCheck* z : o.getComponents<zones::TriggerCheck>())
        zones_.push_back(
            {z, prefs.getInt(paidKey(*z), 0) - z->getCount, z->needCount, z->getCount});
    for (const auto& child : o.children()) addZones(*child, prefs);
}

std::string EconomyCheck::afterFrame(platform::Runtime& rt) {
    const platform::PrefsStore& prefs = rt.prefs();
    const int wallet = prefs.getInt("Coin", 0);
    if (wallet < 0) return "the balance is " + std::to_string(wallet);
    // The level change empties the wallet and brings new zones.
    shell::M_Level* levels = shell::M_Main::level.get();
    const platform::GameObject* level = levels ? levels->insLevel.get() : nullptr;
    if (!level) return "";
    // A new level also clears started_, so its first frame only records the wallet and is not
    // compared with the old level's balance.
    if (level->id() != level_) {
        level_ = level->id();
        zones_.clear();
        started_ = false;
        addZones(*level, prefs);
    }

    int taken = 0;
    for (Zone& zone : zones_) {
        zones::TriggerCheck* z = zone.zone.get();
        // The zone object no longer exists.
        if (!z) continue;
        Zone* it = &zone;
        const int paid = prefs.getInt(paidKey(*z), 0);
        // A completed step starts the count again from nothing paid.
        if (z->getCount < it->got) {
            // A count that went down means the old step was filled first. With 38 of 40 taken
            // before and 1 now, the zone took 40 - 38 + 1 = 3. This needs the old price, so need
            // is updated only afterwards.
            taken += it->need - it->got + z->getCount;
            it->paidAtStart = 0;
        } else {
            taken += z->getCount - it->got;
        }
        it->need = z->needCount;
        it->got = z->getCount;
        // A table zone switches itself off once its table is bought and keeps its count.
        if (z->gameObject().activeInHierarchy() && paid != it->paidAtStart + z->getCount)
            return z->gameObject().path() + " has taken " + std::to_string(z->getCount) +
                   " coins since it started with " + std::to_string(it->paidAtStart) +
                   " paid, but the save says " + std::to_string(paid) + " paid";
    }
    // Only a fall is limited, since coins may also be earned: from 50 with 3 taken, 47 or more
    // passes and 46 is a fault.
    if (started_ && wallet < wallet_ - taken)
        return "the balance fell from " + std::to_string(wallet_) + " to " +
               std::to_string(wallet) + " while the zones took " + std::to_string(taken);
    wallet_ = wallet;
    started_ = true;
    return "";
}

}  // namespace autoplay_test
