#include "autoplay/EconomyCheck.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "zones/CheckBuild.h"
#include "zones/CheckCar.h"
#include "zones/CheckNextLevel.h"
#include "zones/CheckShoe.h"
#include "zones/CheckStaff.h"
#include "zones/CheckTable.h"

namespace autoplay_test {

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

std::string EconomyCheck::afterFrame(platform::Runtime& rt) {
    const platform::PrefsStore& prefs = rt.prefs();
    const int wallet = prefs.getInt("Coin", 0);
    if (wallet < 0) return "the balance is " + std::to_string(wallet);
    // The level change empties the wallet and starts every zone afresh.
    if (const int level = prefs.getInt("Level", 1); level != level_) {
        level_ = level;
        zones_.clear();
        started_ = false;
    }

    int taken = 0;
    for (zones::TriggerCheck* z : rt.scene.findComponents<zones::TriggerCheck>(true)) {
        auto it = std::find_if(zones_.begin(), zones_.end(),
                               [&](const Zone& s) { return s.zone.get() == z; });
        const int paid = prefs.getInt(paidKey(*z), 0);
        if (it == zones_.end()) {
            zones_.push_back({z, paid - z->getCount, z->needCount, z->getCount});
            continue;
        }
        // A completed step starts the count again from nothing paid.
        if (z->getCount < it->got) {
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
    std::erase_if(zones_, [](const Zone& s) { return !s.zone; });
    if (started_ && wallet < wallet_ - taken)
        return "the balance fell from " + std::to_string(wallet_) + " to " +
               std::to_string(wallet) + " while the zones took " + std::to_string(taken);
    wallet_ = wallet;
    started_ = true;
    return "";
}

}  // namespace autoplay_test
