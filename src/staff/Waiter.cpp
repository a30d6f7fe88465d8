#include "staff/Waiter.h"

#include "platform/Runtime.h"
#include "staff/StaffWalk.h"

namespace staff {
namespace {

using customers::TableNeed;

// Started: the table has placed its first order.
bool started(const TableNeed* table) {
    return table && table->needList.size() >= 2;
}

// kind must be 0 or 1: started guarantees two entries, and nothing else checks the index.
int needOf(const TableNeed* table, int kind) {
    return started(table) ? table->needList[static_cast<std::size_t>(kind)] : 0;
}

// Servable: switched on, started, and no coins waiting for the player.
bool servable(const TableNeed* table) {
    return started(table) && table->gameObject().activeInHierarchy() && !table->money;
}

// A pick-up point's standing spot (child 0), used when switching straight from the other point.
glm::vec3 standingSpot(const platform::Transform& point) {
    const platform::GameObject* spot = point.gameObject().child(0);
    return spot ? spot->transform().position() : point.position();
}

}  // namespace

float Waiter::moveSpeed() const {
    return staff::moveSpeed();
}

TableNeed* Waiter::tableAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= putTrans.size()) return nullptr;
    const platform::Transform* point = putTrans[static_cast<std::size_t>(index)].get();
    return point ? point->gameObject().getComponent<TableNeed>() : nullptr;
}

int Waiter::wanted(int kind) const {
    return needOf(tarTable.get(), kind);
}

int Waiter::carrying(int kind) const {
    production::PlayerHand* hand = workerHand.get();
    if (!hand) return 0;
    const std::vector<int>& juice = hand->typeFinishItem();
    return static_cast<std::size_t>(kind) < juice.size() ? juice[static_cast<std::size_t>(kind)]
                                                         : 0;
}

bool Waiter::room() const {
    const production::PlayerHand* hand = workerHand.get();
    return hand && hand->CanGet();
}

// The same kind must be both wanted and carried: wanting {2, 0} while holding {0, 3} gives false.
bool Waiter::useful() const {
    return (wanted(0) >= 1 && carrying(0) >= 1) || (wanted(1) >= 1 && carrying(1) >= 1);
}

void Waiter::fixedUpdate() {
    nothing = true;
    for (int i = 0; i < static_cast<int>(putTrans.size()); ++i) {
        jdgeTable = tableAt(i);
        // This only finds out whether there is work; the table to serve is chosen by
        // ChangeWorkNum.
        if (servable(jdgeTable.get())) {
            nothing = false;
            break;
        }
    }
    if (nothing) {
        goHome();
        return;
    }
    // One table is tried per tick: if ChangeWorkNum leaves serve false, the next tick comes back
    // here and tries the one after it.
    if (!serve || !tarTable || (wanted(0) == 0 && wanted(1) == 0)) {
        moveTar = glm::vec3(0.f);
        tarTable.reset();
        ChangeWorkNum();
        return;
    }
    // Holds the waiter still until the delayed StopDiscard clears the flag.
    if (discard) return;
    Move();
    // arrive may have just finished this table, so there is nothing left to decide for it.
    if (!serve) return;
    decide();
}

// Home is the parent's origin, hence the local space. Setting nowState to kHome makes the next
// fetch begin at midTrans.
void Waiter::goHome() {
    platform::Transform& self = transform();
    if (glm::length(self.localPosition()) < kArriveDistance) {
        showStanding(anm.get());
        return;
    }
    tarState = kNoGoal;
    nowState = kHome;
    moveTar = glm::vec3(0.f);
    showWalking(anm.get());
    walkTowards(self, glm::vec3(0.f), moveSpeed(), true);
}

void Waiter::decide() {
    const int n0 = wanted(0), n1 = wanted(1);
    // Surplus counts as enough: {2, 1} held covers {1, 1} wanted. willFinish later tells arrive to
    // release the table.
    if (carrying(0) >= n0 && carrying(1) >= n1) {
        willFinish = true;
        tarState = kDeliver;
        return;
    }
    if (room() && tarState == kFetch) {
        // One kind is complete: go straight to the other point's standing spot.
        if (carrying(0) >= n0 && carrying(1) < n1) {
            // For example {1, 2} wanted and {1, 0} held: kind 1 is missing.
            takeNum = 1;
            aimAtPickUp(1);
            return;
        }
        if (carrying(0) < n0 && carrying(1) >= n1) {
            takeNum = 0;
            aimAtPickUp(0);
            return;
        }
    }
    if (tarState != kDeliver && room()) {
        fetch();
        return;
    }
    if (tarState == kDeliver && room() && !useful()) {
        fetch();
        return;
    }
    if (room()) return;
    // The hand is full but short of the order, so a partial load is delivered if any of it helps.
    if (useful())
        tarState = kDeliver;
    else
        ChangeInitiative();
}

void Waiter::fetch() {
    tarState = kFetch;
    // Kind 0 goes first while it is short; wanting {2, 1} and holding {2, 0} gives kind 1.
    const int kind = carrying(0) < wanted(0) ? 0 : 1;
    // Standing at the other kind's pick-up point the route leaves the waiter where it is, and
    // that juicer refuses it: go straight to the right point, as when one kind is complete.
    if (nowState == kPickUp && kind != takeNum) aimAtPickUp(kind);
    // Set last, because the test above needs the kind fetched before.
    takeNum = kind;
}

// The target holds while nowState is kPickUp; from home, a table or the midpoint, ChangeMoveTar
// picks the route's own point instead.
void Waiter::aimAtPickUp(int kind) {
    if (const platform::Transform* p = (kind == 0 ? getTrans2 : getTrans).get())
        moveTar = standingSpot(*p);
}

void Waiter::nextWorkNum() {
    const int n = static_cast<int>(putTrans.size());
    // With 3 points, 2 wraps to 0. An empty list is handled apart to avoid a modulo by zero.
    workNum = n > 0 ? (workNum + 1) % n : 0;
}

void Waiter::ChangeWorkNum() {
    nextWorkNum();
    tagNum = 0;
    tarTable = tableAt(workNum);
    serve = servable(tarTable.get());
    if (!serve) tarTable.reset();
}

void Waiter::ChangeInitiative() {
    for (;;) {
        // tagNum grows on each pass, so this limit is what ends the loop when nothing held is
        // useful.
        if (tagNum >= kPassOverLimit) {
            tarState = kDiscard;
            return;
        }
        const TableNeed* table = tableAt(workNum);
        if (!(table && table->money) && useful()) {
            tagNum = 0;
            return;
        }
        nextWorkNum();
        ++tagNum;
    }
}

void Waiter::Move() {
    ChangeMoveTar();
    // No target is nowhere to arrive at either.
    if (noTarget(moveTar)) return;
    platform::Transform& self = transform();
    // The distance includes height although walking aims at y = 0, so points must lie less than
    // kArriveDistance above the ground.
    if (glm::distance(self.position(), moveTar) < kArriveDistance) {
        arrive();
        return;
    }
    showWalking(anm.get());
    walkTowards(self, {moveTar.x, 0.f, moveTar.z}, moveSpeed());
}

void Waiter::arrive() {
    const platform::Transform* mid = midTrans.get();
    const bool atMid = mid && moveTar == mid->position();
    // The mid point is always a waypoint reached: a waiter whose juice came while it walked
    // from a table to fetch more heads for the mid point to deliver, and would stand there for
    // good with goal and last waypoint both the table.
    if (tarState == nowState && !atMid) {
        moveTar = glm::vec3(0.f);
        showStanding(anm.get());
        return;
    }
    nowState = atMid ? kMid : tarState;
    if (tarState == kDiscard && nowState != kMid) {
        invoke(&Waiter::StopDiscard, kDiscardPauseSeconds);
        tarState = kNoGoal;
        discard = true;
        ChangeInitiative();
        return;
    }
    moveTar = glm::vec3(0.f);
    showStanding(anm.get());
    if (nowState != kTable || useful()) return;  // the table takes what it wants first
    if (willFinish) {
        serve = false;
        willFinish = false;
        platform::rt().log.info("table finish");
    }
    const production::PlayerHand* hand = workerHand.get();
    if (!hand || hand->handItemNum() < 1) return;
    // Something is left over: on to the first started table wanting a kind the waiter lacks.
    const int f0 = carrying(0), f1 = carrying(1);
    for (int e = 0; e < static_cast<int>(putTrans.size()); ++e) {
        TableNeed* table = tableAt(e);
        if (!started(table)) continue;
        if ((needOf(table, 0) >= 1 && f0 == 0) || (needOf(table, 1) >= 1 && f1 == 0)) {
            workNum = e;
            tarTable = table;
            moveTar = putTrans[static_cast<std::size_t>(e)]->position();
            return;
        }
    }
}

// Where no case applies moveTar stays as it is, which preserves a target set by aimAtPickUp or
// arrive.
void Waiter::ChangeMoveTar() {
    auto at = [this](const platform::Ref<platform::Transform>& point) {
        if (const platform::Transform* p = point.get()) moveTar = p->position();
    };
    switch (tarState) {
        case kFetch:
            if (nowState == kHome || nowState == kTable)
                at(midTrans);
            else if (nowState == kMid)
                at(takeNum != 0 ? getTrans : getTrans2);
            break;
        case kDeliver:
            if (nowState == kPickUp)
                at(midTrans);
            else if (nowState == kMid && workNum >= 0 &&
                     static_cast<std::size_t>(workNum) < putTrans.size())
                at(putTrans[static_cast<std::size_t>(workNum)]);
            break;
        case kDiscard:
            at(nowState == kMid ? discardTrans : midTrans);
            break;
        default:
            break;
    }
}

void Waiter::StopDiscard() {
    discard = false;
}

}  // namespace staff
