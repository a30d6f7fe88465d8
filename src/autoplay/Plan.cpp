/*
 * Picks the player's next errand from a snapshot of the game and keeps no state between calls.
 * choose() goes down a list of jobs and returns at the first that applies, so the order of its
 * tests is the priority; within most jobs, best() ranks the candidate places, mainly by floor
 * distance. The helpers above it decide which fruit and which purchases are worth the trip. A Task
 * carries an object id rather than a pointer, and placeOf() looks that id up in whichever View is
 * current.
 */
#include "autoplay/Plan.h"

#include <algorithm>
#include <limits>

namespace autoplay {
namespace {

// Ripe fruit this close is worth picking before taking a pile that is not full to the tray.
constexpr float kPickOnTheWay = 5.f;
// A tray holding this few fruit keeps its juicer busy for only a few seconds more.
constexpr int kLowTray = 2;

float flatDistance(const View& v, const Place& p) {
    return glm::distance(glm::vec2(v.player.x, v.player.z), glm::vec2(p.position.x, p.position.z));
}

// Gives the place with the lowest score, or null when the list is empty or no place qualifies. A
// score of kNo equals the starting value and the test is strict, so such a place cannot win; on a
// tie the earlier place stays. The result points into `places` and is good only as long as that
// list is left alone.
template <class T, class Score>
const T* best(const std::vector<T>& places, platform::ObjectId banned, Score score) {
    const T* found = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const T& p : places) {
        if (p.object == banned) continue;
        const float s = score(p);
        if (s < bestScore) {
            bestScore = s;
            found = &p;
        }
    }
    return found;
}

// The score that rules a place out in best(). It also serves ripeTree() as a `within` without
// limit, since no distance is greater.
constexpr float kNo = std::numeric_limits<float>::max();

const TraySeen* trayFor(const View& v, int kind) {
    for (const TraySeen& t : v.trays)
        if (t.kind == kind) return &t;
    return nullptr;
}

// The tray of `kind` can still take fruit the bot goes to pick.
bool fruitWanted(const View& v, int kind) {
    // Fruit in hand counts as if it already lay on the tray: with a capacity of 6, 4 on the tray
    // and 2 carried, 4 + 2 < 6 fails and the bot stops picking that kind.
    const TraySeen* tray = trayFor(v, kind);
    return tray && tray->count + v.rawCarried[static_cast<std::size_t>(kind)] < tray->capacity;
}

const JuicerSeen* juicerFor(const View& v, int kind) {
    for (const JuicerSeen& j : v.juicers)
        if (j.kind == kind) return &j;
    return nullptr;
}

// The tray of `kind` will be empty soon, counting the fruit already carried to it, while its
// juicer still takes fruit.
bool trayLow(const View& v, int kind) {
    const TraySeen* tray = trayFor(v, kind);
    const JuicerSeen* juicer = juicerFor(v, kind);
    return tray && juicer && !juicer->full &&
           tray->count + v.rawCarried[static_cast<std::size_t>(kind)] <= kLowTray;
}

const TreeSeen* ripeTree(const View& v, platform::ObjectId banned, float within,
                         bool forLowTraysOnly = false) {
    return best(v.trees, banned, [&](const TreeSeen& t) {
        const float d = flatDistance(v, t);
        if (t.ripe == 0 || !fruitWanted(v, t.kind) || d > within) return kNo;
        if (forLowTraysOnly && !trayLow(v, t.kind)) return kNo;
        // Each ripe fruit that fits in the hand takes one unit off the distance: a tree 6 away
        // with 4 ripe and room for 3 scores 3, and beats a tree 4.5 away with a single fruit,
        // which scores 3.5.
        return d - 1.f * static_cast<float>(std::min(t.ripe, v.room()));
    });
}

const ZoneSeen* zoneOfKind(const View& v, ZoneKind kind) {
    for (const ZoneSeen& z : v.zones)
        if (z.kind == kind) return &z;
    return nullptr;
}

}  // namespace

bool trayRunningLow(const View& v) {
    for (const TreeSeen& t : v.trees)
        if (t.ripe > 0 && fruitWanted(v, t.kind) && trayLow(v, t.kind)) return true;
    return false;
}

const ZoneSeen* nextPurchase(const View& v) {
    const ZoneSeen* next = zoneOfKind(v, ZoneKind::NextLevel);
    if (next && next->price <= 0) next = nullptr;
    const ZoneSeen* cheapest = nullptr;
    for (const ZoneSeen& z : v.zones)
        if (z.kind != ZoneKind::NextLevel && z.price > 0 &&
            (!cheapest || z.price < cheapest->price))
            cheapest = &z;
    // At equal prices the upgrade wins: with 50 left to pay on the next level, a table at 50 comes
    // first, but an upgrade at 60 gives way to the level.
    if (cheapest && (!next || cheapest->price <= next->price)) return cheapest;
    return next;
}

const ZoneSeen* nearestAffordable(const View& v) {
    return best(v.zones, {}, [&](const ZoneSeen& z) {
        return z.price > 0 && v.wallet >= z.price ? flatDistance(v, z) : kNo;
    });
}

Task choose(const View& v, platform::ObjectId banned, Style style) {
    if (v.startCoins && v.startCoins->object != banned)
        return {Job::StartCoins, v.startCoins->object};
    // A purchase that is banned or not yet affordable does not hold the bot up; the jobs below are
    // tried instead.
    const ZoneSeen* buy = style == Style::Careless ? nearestAffordable(v) : nextPurchase(v);
    if (buy && buy->object != banned && v.wallet >= buy->price) return {Job::Buy, buy->object};

    // A full juicer makes nothing until its juice is taken.
    const auto fetchable = [&](const JuicerSeen& j) {
        // juiceWanted() has the juice in hand already taken off, so no further trip starts once
        // the hand holds what the tables ask for.
        return j.ready > 0 && v.juiceWanted(j.kind) > 0 && v.room() > 0;
    };
    if (const JuicerSeen* j = best(v.juicers, banned, [&](const JuicerSeen& j) {
            return j.full && fetchable(j) ? flatDistance(v, j) : kNo;
        }))
        return {Job::Fetch, j->object, j->kind};

    // Fruit in hand goes to its tray, unless more ripe fruit hangs close by and fits.
    for (int k = 0; k < 2; ++k) {
        const TraySeen* tray = trayFor(v, k);
        if (!tray || v.rawCarried[static_cast<std::size_t>(k)] == 0 ||
            tray->count >= tray->capacity)
            continue;
        // The detour may lead to a tree of either kind. It ends when the hand is full or no wanted
        // ripe fruit is left in range, and delivery follows.
        if (v.room() > 0)
            if (const TreeSeen* t = ripeTree(v, banned, kPickOnTheWay))
                return {Job::Pick, t->object, t->kind};
        if (tray->object != banned) return {Job::Deliver, tray->object, k};
    }
    // A juicer about to run dry gets fruit before any juice is fetched or served.
    if (v.room() > 0)
        if (const TreeSeen* t = ripeTree(v, banned, kNo, true))
            return {Job::Pick, t->object, t->kind};
    // The same search as before, now without asking that the juicer be full.
    if (const JuicerSeen* j = best(v.juicers, banned, [&](const JuicerSeen& j) {
            return fetchable(j) ? flatDistance(v, j) : kNo;
        }))
        return {Job::Fetch, j->object, j->kind};
    const TableSeen* serve = best(v.tables, banned, [&](const TableSeen& t) {
        for (std::size_t k = 0; k < 2; ++k)
            if (t.wants[k] > 0 && v.juiceCarried[k] > 0) return flatDistance(v, t);
        return kNo;
    });
    if (serve) return {Job::Serve, serve->object};
    const TableSeen* coins = best(
        v.tables, banned, [&](const TableSeen& t) { return t.coins ? flatDistance(v, t) : kNo; });
    if (coins) return {Job::Collect, coins->object};
    if (v.room() > 0)
        if (const TreeSeen* t = ripeTree(v, banned, kNo)) return {Job::Pick, t->object, t->kind};
    // A full hand that no job above could relieve, say with fruit whose tray is full, goes to the
    // bin, so that there is room to pick again.
    if (v.room() == 0 && v.bin && v.bin->object != banned) return {Job::Discard, v.bin->object};
    // Nothing to do: wait by a tree whose fruit the trays want, else by a juicer.
    const TreeSeen* tree = best(v.trees, banned, [&](const TreeSeen& t) {
        return fruitWanted(v, t.kind) && v.room() > 0 ? flatDistance(v, t) : kNo;
    });
    if (tree) return {Job::Wait, tree->object, tree->kind};
    const JuicerSeen* juicer =
        best(v.juicers, banned, [&](const JuicerSeen& j) { return flatDistance(v, j); });
    if (juicer) return {Job::Wait, juicer->object, juicer->kind};
    // The empty target makes placeOf() return null: this wait has no place to walk to.
    return {Job::Wait, {}};
}

const Place* placeOf(const View& v, const Task& t) {
    if (t.target == platform::ObjectId{}) return nullptr;
    // The lists hold different types, so a generic lambda searches them and hands back the Place
    // part they share.
    auto find = [&](const auto& places) -> const Place* {
        for (const auto& p : places)
            if (p.object == t.target) return &p;
        return nullptr;
    };
    if (v.startCoins && v.startCoins->object == t.target) return &*v.startCoins;
    if (v.bin && v.bin->object == t.target) return &*v.bin;
    for (const Place* p :
         {find(v.trees), find(v.trays), find(v.juicers), find(v.tables), find(v.zones)})
        if (p) return p;
    return nullptr;
}

std::string purchaseName(const ZoneSeen& z) {
    switch (z.kind) {
        case ZoneKind::Table:
            return "table " + std::to_string(z.index);
        case ZoneKind::Juicer:
            return "juicer " + std::to_string(z.index);
        case ZoneKind::Car:
            return "car";
        case ZoneKind::Worker:
            return "worker";
        case ZoneKind::Waiter:
            return "waiter";
        case ZoneKind::Shoe:
            return "shoes";
        case ZoneKind::NextLevel:
            return "next level";
    }
    return "?";
}

}  // namespace autoplay
