// The sleeping half of Physics: rigid bodies at rest stop being moved and queried, and wake
// when anything could change what the step would do with them (see Physics.h).
//
// Why it changes nothing: a body falls asleep only after steps that left it and its velocity
// exactly as they were, so an awake step would leave it so again; what a step does with it
// otherwise depends only on what keepsSleeping() watches and on its colliders' shapes, whose
// every change wakes it. Its contacts: one with a collider that asks the grid comes from that
// side; one with a collider that does not ask (scenery, a sleeper) comes from `near`, which
// holds every collider whose shape overlapped its own when it fell asleep. That list cannot
// miss one: a collider that comes to overlap a sleeper changed its shape, and a change wakes
// every sleeper the new bounds meet (from the changed collider's own query if it asks, else
// from wakeNear). One that changed since is tested again.
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace platform {

bool Physics::sleeping(const Body& body) const {
    return body.tracker_ == this && groups_[body.group_].asleep;
}

bool Physics::asks(const Entry& e) const {
    return takesPart(e) && (moving(e.body) || moving(e.character));
}

// The entry was measured again or moved (`was`: its bounds before, if it had any).
void Physics::reshaped(std::uint32_t entry, const Bounds* was) {
    Entry& e = entries_[entry];
    e.changed = stepCount_;
    if (e.body) {
        groups_[e.body].still = 0;
        wake(e.body);
    }
    if (!sleepers_ || asks(e)) return;  // an asking collider wakes what it meets itself
    if (was) wakeNear(*was);
    if (e.measured) wakeNear(e.bounds);
}

void Physics::wakeNear(const Bounds& bounds) {
    broad_.query(bounds, [&](std::uint32_t o) {
        const Entry& oe = entries_[o];
        if (oe.body && oe.bounds.meets(bounds)) wake(oe.body);
    });
}

void Physics::wake(std::uint32_t group) {
    Group& g = groups_[group];
    if (!g.asleep) return;
    g.asleep = false;
    g.still = 0;
    g.near.clear();
    --sleepers_;
}

void Physics::wakeAll() {
    for (std::uint32_t gi : bodies_) wake(gi);
}

// Whether nothing that the step reads of the body, besides its colliders' shapes, changed
// since it fell asleep.
bool Physics::keepsSleeping(const Group& g) const {
    const auto& body = static_cast<const Rigidbody&>(*g.body);
    if (!body.isActiveAndEnabled() || g.object->pendingDestroyInTree() ||
        body.isKinematic != g.sleptKinematic)
        return false;
    if (!body.isKinematic &&
        (body.velocity != glm::vec3(0.f) || body.useGravity != g.sleptUseGravity))
        return false;
    for (std::uint32_t m : g.members) {
        const Entry& e = entries_[m];
        if (e.collider->isTrigger != e.sleptTrigger ||
            (e.object != g.object && e.object->pendingDestroyInTree()))
            return false;
    }
    return true;
}

// After the step's queries: bodies that kept still long enough fall asleep, each noting what
// lies near its colliders.
void Physics::fallAsleep() {
    for (std::uint32_t gi : woken_) wake(gi);
    woken_.clear();
    if (!allowSleep) return;
    for (std::uint32_t gi : bodies_) {
        Group& g = groups_[gi];
        if (g.asleep || g.still < kTimeToSleep || !moving(gi)) continue;
        const auto& body = static_cast<const Rigidbody&>(*g.body);
        g.asleep = true;
        ++sleepers_;
        g.sleptKinematic = body.isKinematic;
        g.sleptUseGravity = body.useGravity;
        g.sleptAt = stepCount_;
        g.near.clear();
        for (std::uint32_t m : g.members) {
            Entry& me = entries_[m];
            me.sleptTrigger = me.collider->isTrigger;
            if (!me.measured) continue;
            broad_.query(me.bounds, [&](std::uint32_t o) {
                const Entry& oe = entries_[o];
                if (o != m && oe.object != me.object && me.bounds.meets(oe.bounds) &&
                    overlaps(me.shape, oe.shape))
                    g.near.push_back(Near{m, o});
            });
        }
    }
}

// The contacts of sleepers with colliders that did not ask, tested as findContacts' queries
// test them.
void Physics::restingPairs() {
    if (!sleepers_) return;
    for (std::uint32_t gi : bodies_) {
        const Group& g = groups_[gi];
        if (!g.asleep) continue;
        for (const Near& n : g.near) {
            const std::uint32_t m = n.member, o = n.other;
            const Entry& me = entries_[m];
            const Entry& oe = entries_[o];
            // Found from the other side: it asked, or it sleeps too and lists this one.
            if (me.queried == stepCount_ || oe.queried == stepCount_) continue;
            if (oe.body && groups_[oe.body].asleep && o < m) continue;
            if (!oe.collider || oe.object == me.object) continue;  // gone since
            const bool mt = me.collider->isTrigger, ot = oe.collider->isTrigger;
            if ((!mt && !ot) || !takesPart(me) || !takesPart(oe)) continue;
            // The member has not changed since it fell asleep; nor, unless it says so, the other.
            if (oe.changed > g.sleptAt &&
                (!me.bounds.meets(oe.bounds) || !overlaps(me.shape, oe.shape)))
                continue;
            if (mt) pairs_.push_back(pairOf(m, o));
            if (ot) pairs_.push_back(pairOf(o, m));
        }
    }
}

}  // namespace platform
