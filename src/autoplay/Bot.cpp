#include "autoplay/Bot.h"

#include <cstdio>

#include "platform/Runtime.h"
#include "platform/scene/GameObject.h"

namespace autoplay {
namespace {

// How long the bot looks at the end screen before it taps the button, as a person would.
constexpr double kEndScreenPause = 2.5;
// While walking, a better errand can take over at most this often.
constexpr double kRethink = 0.5;
constexpr double kReplan = 1.0;
constexpr float kWaypointReached = 0.15f;
// An errand that brings nothing in this long, standing at its place, is over.
constexpr double kStall = 8.0;
// Walking speed at shoe level 0, to bound how long a walk may take.
constexpr float kWalkSpeed = 4.f;
constexpr double kBanSeconds = 6.0;
constexpr float kStallDistance = 0.3f;
constexpr double kStallSeconds = 1.5;
constexpr int kStallsToGiveUp = 3;
// Waiting at a juicer for juice still being made, and at a table for the coins of an order
// just completed.
constexpr double kJuiceWait = 4.0;
constexpr double kCoinsWait = 1.6;
constexpr double kIdleLook = 2.0;
// A zone that has taken no coin for this long has stopped taking them: longer than the rest
// after a purchase and the first tick's wait together.
constexpr double kStoppedTaking = 2.0;

std::string seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", t);
    return buf;
}

// Changes whenever an errand gets somewhere: the pile or the balance changes.
int progressMark(const View& v) {
    // Unsigned: wraps, never overflows, for any balance a save holds.
    const auto u = [](int x) { return static_cast<unsigned>(x); };
    return static_cast<int>(u(v.carried) * 7919u + u(v.wallet) * 31u + u(v.rawCarried[0]) * 3u +
                            u(v.juiceCarried[1]));
}

bool canGive(const View& v, const TableSeen& t) {
    for (std::size_t k = 0; k < 2; ++k)
        if (t.wants[k] > 0 && v.juiceCarried[k] > 0) return true;
    return false;
}

}  // namespace

void Bot::beforeFrame(platform::Runtime& rt) {
    ++frame_;
    eyes_.look(rt, view_);
    const View& v = view_;
    for (const Purchase& p : watch_.update(v)) {
        purchases_.push_back(p);
        rt.log.info("autoplay: " + seconds(p.time) + " Level" + std::to_string(p.level) +
                    " bought " + p.what + " for " + std::to_string(p.price) + " coins");
    }
    if (v.endScreen) {
        endScreen(rt, v);
        return;
    }
    endScreenSince_ = -1;
    if (!v.playing) {
        finger_.lift(rt.input);
        return;
    }
    if (v.level != level_) {
        level_ = v.level;
        task_ = {};
        rt.log.info("autoplay: " + seconds(v.time) + " playing Level" + std::to_string(v.level));
    }
    const auto* level = platform::ObjectTable::findAs<platform::GameObject>(v.levelObject);
    if (level && (gridLevel_ != v.levelObject ||
                  (frame_ % 30 == 0 && NavGrid::sceneryStamp(*level) != gridStamp_))) {
        platform::Bounds known{v.player, v.player};
        for (const ZoneSeen& z : v.zones) {
            known.min = glm::min(known.min, z.position);
            known.max = glm::max(known.max, z.position);
        }
        grid_.build(*level, known);
        gridLevel_ = v.levelObject;
        gridStamp_ = NavGrid::sceneryStamp(*level);
        pathAt_ = -1;
    }
    follow(rt, v);
}

void Bot::endScreen(platform::Runtime& rt, const View& v) {
    // Releases a finger still held from walking and also completes a tap: tap() presses in one
    // frame and this lifts in the next.
    if (finger_.down()) {
        finger_.lift(rt.input);
        return;
    }
    if (endScreenSince_ < 0) endScreenSince_ = v.time;
    if (v.time - endScreenSince_ < kEndScreenPause || !v.nextButton) return;
    finger_.tap(rt.input, *v.nextButton);
    ++levelsOpened_;
    endScreenSince_ = v.time;  // tap again later should this one not take
    rt.log.info("autoplay: " + seconds(v.time) + " tapped Next on the end screen");
}

// Every timer starts from now, or the new errand would inherit the old one's age and stalls and
// could be ended at once.
void Bot::setTask(const View& v, const Task& t) {
    task_ = t;
    taskSince_ = v.time;
    lastChoice_ = v.time;
    arrivedAt_ = -1;
    lastProgress_ = v.time;
    progressMark_ = progressMark(v);
    stalls_ = 0;
    stallSince_ = v.time;
}

void Bot::giveUp(platform::Runtime& rt, const View& v) {
    // One target is banned at a time, so a new ban replaces the last one. Without it choose()
    // could pick the same target again in the next frame.
    banned_ = task_.target;
    bannedUntil_ = v.time + kBanSeconds;
    task_ = {};
    stalls_ = 0;
    finger_.lift(rt.input);
}

// Tells whether the errand has nothing more to gain. A vanished target ends it, except for Wait,
// which may have no target. The casts below rely on choose() pairing Deliver with a tray, Fetch
// with a juicer and Pick with a tree.
bool Bot::finished(const View& v) {
    const Place* place = placeOf(v, task_);
    if (!place && task_.job != Job::Wait) return true;
    const bool there = arrivedAt_ >= 0;
    const std::size_t k = static_cast<std::size_t>(task_.kind);
    switch (task_.job) {
        case Job::StartCoins:
            return !v.startCoins;
        case Job::Buy: {
            const ZoneSeen* z = v.zone(task_.target);
            if (!z || z->price <= 0) return true;
            // On the way the wallet must still cover the price. Once there, a wallet below the
            // price no longer matters, since paying drains it; only an empty wallet or a zone
            // still not open after 1.5 s ends the errand.
            if (!there) return v.wallet < z->price;
            return v.wallet == 0 || (!z->open && v.time - arrivedAt_ > 1.5);
        }
        case Job::Deliver: {
            const auto* tray = static_cast<const TraySeen*>(place);
            return v.rawCarried[k] == 0 || tray->count >= tray->capacity;
        }
        case Job::Fetch: {
            const auto* juicer = static_cast<const JuicerSeen*>(place);
            if (v.room() == 0 || v.juiceWanted(task_.kind) <= 0) return true;
            // Ready juice keeps the errand alive. With none ready, waiting pays only while some is
            // being made and no tray needs fruit first.
            if (juicer->ready > 0) return false;
            return juicer->making == 0 || trayRunningLow(v) ||
                   (there && v.time - arrivedAt_ > kJuiceWait);
        }
        case Job::Serve: {
            const TableSeen* t = v.table(task_.target);
            if (canGive(v, *t) || t->coins) return false;
            // With the order complete the bot lingers for the coins, timed from the last change of
            // pile or balance, not from arrival.
            const bool orderDone = t->wants[0] == 0 && t->wants[1] == 0;
            return !(there && orderDone && v.time - lastProgress_ < kCoinsWait);
        }
        case Job::Collect:
            return !v.table(task_.target)->coins;
        case Job::Pick: {
            const auto* tree = static_cast<const TreeSeen*>(place);
            return v.room() == 0 || tree->ripe == 0;
        }
        case Job::Discard:
            return v.carried == 0;
        case Job::Wait:
            return v.time - taskSince_ > kIdleLook;
        case Job::None:
            return true;
    }
    return true;
}

void Bot::follow(platform::Runtime& rt, const View& v) {
    if (banned_ && v.time > bannedUntil_) banned_ = {};
    if (progressMark(v) != progressMark_) {
        progressMark_ = progressMark(v);
        lastProgress_ = v.time;
    }
    if (task_.job == Job::None || finished(v)) {
        setTask(v, choose(v, banned_, style_));
    } else if (v.time - lastChoice_ > kRethink) {
        lastChoice_ = v.time;
        const Task c = choose(v, banned_, style_);
        const bool urgent = c.job <= Job::Buy && task_.job > Job::Buy;
        const bool idle = task_.job == Job::Wait && c.job != Job::Wait;
        if ((urgent || idle) && (c.job != task_.job || c.target != task_.target)) setTask(v, c);
    }
    if (style_ == Style::Careless && standOnZone(v)) {
        finger_.lift(rt.input);
        taskSince_ = v.time;  // standing is not walking: the walk's time limit waits
        return;
    }
    const Place* p = placeOf(v, task_);
    if (!p) {
        finger_.lift(rt.input);
        return;
    }
    if (touches(v, *p)) {
        if (arrivedAt_ < 0) arrivedAt_ = v.time;
        finger_.lift(rt.input);
        if (task_.job != Job::Wait && v.time - lastProgress_ > kStall) task_ = {};
        return;
    }
    const float distance =
        glm::distance(glm::vec2(v.player.x, v.player.z), glm::vec2(p->position.x, p->position.z));
    const double limit = 6.0 + 2.5 * distance / kWalkSpeed;
    if (arrivedAt_ < 0 && v.time - taskSince_ > limit + 10.0) {
        giveUp(rt, v);
        return;
    }
    // A walk that gets nowhere (a customer in the way, a corner) looks for another way, and
    // after a few tries gives the errand up for a while.
    const glm::vec2 me(v.player.x, v.player.z);
    if (glm::distance(me, stallFrom_) > kStallDistance) {
        stallFrom_ = me;
        stallSince_ = v.time;
    } else if (v.time - stallSince_ > kStallSeconds) {
        stallSince_ = v.time;
        pathAt_ = -1;
        if (++stalls_ >= kStallsToGiveUp) {
            giveUp(rt, v);
            return;
        }
    }
    walkTo(rt, v, *p);
}

bool Bot::standOnZone(const View& v) {
    const ZoneSeen* on = nullptr;
    bool stillOnDone = false;
    for (const ZoneSeen& z : v.zones) {
        if (!touches(v, z)) continue;
        if (z.object == doneWith_) {
            stillOnDone = true;
        } else if (z.price > 0 && !on) {
            on = &z;
        }
    }
    if (!stillOnDone) doneWith_ = {};
    if (!on || v.wallet == 0) {
        standingOn_ = {};
        return false;
    }
    if (on->object != standingOn_ || v.wallet != standWallet_) {
        standingOn_ = on->object;
        standWallet_ = v.wallet;
        standWalletAt_ = v.time;
    }
    if (v.time - standWalletAt_ <= kStoppedTaking) return true;
    doneWith_ = standingOn_;
    standingOn_ = {};
    return false;
}

std::vector<platform::WorldShape> Bot::avoided(const View& v) const {
    std::vector<platform::WorldShape> avoid;
    for (const ZoneSeen& z : v.zones)
        if (style_ == Style::Careful && z.object != task_.target && z.price > 0 && v.wallet > 0)
            avoid.push_back(z.trigger);
    if (v.bin && task_.job != Job::Discard && v.carried > 0) avoid.push_back(v.bin->trigger);
    return avoid;
}

void Bot::walkTo(platform::Runtime& rt, const View& v, const Place& p) {
    const glm::vec2 me(v.player.x, v.player.z);
    if (!grid_.empty() && (pathTarget_ != p.object || v.time - pathAt_ > kReplan)) {
        const auto way = grid_.path(me, p.trigger, avoided(v));
        pathTarget_ = p.object;
        pathAt_ = v.time;
        // No way at all bans the target at once, without waiting for stalls.
        if (!way) {
            giveUp(rt, v);
            return;
        }
        path_ = *way;
    }
    // Aim at the farthest waypoint in plain view: a walk pushed aside by a wall or a customer
    // never heads into the next corner.
    while (!path_.empty() && (glm::distance(me, path_.front()) < kWaypointReached ||
                              (path_.size() > 1 && grid_.clear(me, path_[1]))))
        path_.erase(path_.begin());
    if (!path_.empty() && !grid_.clear(me, path_.front())) pathAt_ = -1;  // replan next frame
    // An empty path means the hand should already reach from this cell, or that there is no map;
    // the bot then heads straight for the trigger's centre until touches() holds.
    const glm::vec2 aim =
        path_.empty() ? glm::vec2(p.trigger.center.x, p.trigger.center.z) : path_.front();
    finger_.walk(rt.input, rt.screen, aim - me);
}

}  // namespace autoplay
