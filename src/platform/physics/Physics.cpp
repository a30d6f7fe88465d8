#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/Validation.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

constexpr int kPushRounds = 4;

// Whether moving the object by `by` in world space changes its transform at all in floats.
bool changes(const Transform& t, const glm::vec3& by) {
    if (by == glm::vec3(0.f)) return false;
    const glm::vec3 to = t.position() + by;
    const Transform* parent = t.parent();
    return (parent ? parent->inverseTransformPoint(to) : to) != t.localPosition();
}

}  // namespace

void Physics::step(Scene& scene, double dt) {
    if (&scene != scene_) reset(scene);
    if (++stepCount_ == 0) {  // wrapped: no entry may look queried or changed already
        for (Entry& e : entries_) e.queried = e.changed = 0;
        wakeAll();  // nor older than a sleeper
        stepCount_ = 1;
    }
    if (gravity != lastGravity_ || groundHeight != lastGround_ || (!allowSleep && sleepers_)) {
        wakeAll();
        lastGravity_ = gravity;
        lastGround_ = groundHeight;
    }
    follow(scene);
    measure();
    sortGroups();
    // Only validating builds have these counts, one for every physics of the process.
    [[maybe_unused]] bool checkPairs = false;
    if constexpr (kValidate) {
        static std::uint64_t indexChecks = 0, pairChecks = 0;
        if (validationDue(indexChecks, entries_.size())) validateIndex(scene);
        checkPairs = validationDue(pairChecks, entries_.size() * entries_.size() / 64);
    }
    moveBodies(static_cast<float>(dt));
    pushCharacters();
    findContacts();
    fallAsleep();
    if constexpr (kValidate)
        if (checkPairs) validatePairs();
    scene.runPendingStarts();
    dispatch();
}

// A solid collider that stops characters: one that no falling body carries and no character.
bool Physics::scenery(const Entry& e) const {
    if (e.collider->isTrigger || e.character != kNone) return false;
    // A kinematic body's collider still counts as scenery, and so does one whose body is inactive.
    return !live(e.body) || static_cast<const Rigidbody*>(groups_[e.body].body)->isKinematic;
}

void Physics::moveGroup(const Group& g, const glm::vec3& by) {
    Transform& t = g.object->transform();
    t.setPosition(t.position() + by);
    struct Shift {
        Physics& p;
        const glm::vec3& by;
        void operator()(GameObject& o) const {
            if (!o.collidersInTree()) return;
            for (const auto& c : o.components()) {
                if (c->physicsRole() != Component::PhysicsRole::Collider) continue;
                const auto& collider = static_cast<const Collider&>(*c);
                if (collider.tracker_ != &p) continue;
                Entry& e = p.entries_[collider.entry_];
                if (!e.measured) continue;
                const Bounds was = e.bounds;
                e.shape.translate(by);
                e.bounds.min += by;
                e.bounds.max += by;
                p.broad_.place(collider.entry_, e.bounds);
                p.reshaped(collider.entry_, &was);
            }
            for (const auto& child : o.children()) (*this)(*child);
        }
    };
    Shift{*this, by}(*g.object);
}

void Physics::moveBodies(float dt) {
    // Ground friction slows a body by its friction times the pull of gravity.
    const float pull = glm::length(gravity);
    for (std::uint32_t gi : bodies_) {
        Group& g = groups_[gi];
        auto& body = static_cast<Rigidbody&>(*g.body);
        if (g.asleep) {
            if (keepsSleeping(g)) continue;
            wake(gi);
        }
        if (!body.isActiveAndEnabled() || g.object->pendingDestroyInTree()) {
            g.still = 0;
            continue;
        }
        if (body.isKinematic) {
            g.still += dt;
            continue;
        }
        const glm::vec3 from = body.transform().position();
        float bottom = from.y;
        bool solid = false;
        for (std::uint32_t m : g.members) {
            const Entry& e = entries_[m];
            if (e.collider->isTrigger || !takesPart(e)) continue;
            bottom = solid ? std::min(bottom, e.bounds.min.y) : e.bounds.min.y;
            solid = true;
        }
        const float lift = from.y - bottom;  // pivot height above the lowest solid point

        glm::vec3& v = body.velocity;
        const bool wasStill = v == glm::vec3(0.f);
        if (body.useGravity) v += gravity * dt;
        v *= std::max(0.f, 1.f - body.drag * dt);
        glm::vec3 to = from + v * dt;
        const float floor = groundHeight + lift;
        body.grounded_ = to.y <= floor;
        if (body.grounded_) {
            to.y = floor;
            v.y = std::max(v.y, 0.f);
            const float speed = glm::length(glm::vec2(v.x, v.z));
            const float slowed = std::max(0.f, speed - body.friction * pull * dt);
            if (speed > 0) {
                v.x *= slowed / speed;
                v.z *= slowed / speed;
            }
        }
        const glm::vec3 by = to - from;
        // A move too small to change the transform in floats is no move: setting the same
        // position again would only measure the colliders again, step after step, for a body
        // lying on the ground.
        const bool moves = changes(body.transform(), by);
        // At rest when this step changed nothing, so the next one would change nothing either.
        const bool rest = wasStill && v == glm::vec3(0.f) && !moves &&
                          (body.grounded_ || !body.useGravity || gravity == glm::vec3(0.f));
        g.still = rest ? g.still + dt : 0;
        if (moves) moveGroup(g, by);
    }
}

// Each character's own solid shapes against the scenery near them: pushed out along the
// shortest way, a few rounds while a push moved it.
void Physics::pushCharacters() {
    for (std::uint32_t gi : characters_) {
        const Group& g = groups_[gi];
        if (!live(gi) || g.object->pendingDestroyInTree()) continue;
        // Candidates are gathered before anything is pushed, since moveGroup re-places entries in
        // the grid that the query is still walking.
        pushes_.clear();
        for (std::uint32_t q : g.members) {
            const Entry& own = entries_[q];
            if (own.object != g.object || own.collider->isTrigger || !takesPart(own)) continue;
            broad_.query(own.bounds, [&](std::uint32_t o) {
                const Entry& other = entries_[o];
                if (other.object == own.object || !own.bounds.meets(other.bounds) ||
                    !scenery(other) || !takesPart(other))
                    return;
                // Entry 3 against entry 7 is stored as 3 << 32 | 7; the loop below takes the
                // halves apart again.
                pushes_.push_back(std::uint64_t(q) << 32 | o);
            });
        }
        for (int round = 0; round < kPushRounds && !pushes_.empty(); ++round) {
            bool moved = false;
            for (std::uint64_t key : pushes_) {
                const Entry& own = entries_[key >> 32];
                const Entry& other = entries_[key & 0xffffffffu];
                // Shapes are read afresh for each pair, so a push out of one wall already counts
                // when the next is tested. A further round catches overlaps such a push reopened.
                const glm::vec3 push = separation(own.shape, other.shape);
                if (push == glm::vec3(0.f)) continue;
                moveGroup(g, push);
                moved = true;
            }
            if (!moved) break;
        }
    }
}

std::size_t Physics::contactCount() const {
    // Contacts ended by a handler or a disabled collider stay in the list with `alive` cleared
    // until the next search, so size() would count too many.
    return static_cast<std::size_t>(std::count_if(contacts_.begin(), contacts_.end(),
                                                  [](const Contact& c) { return c.alive; }));
}

// The order of arguments matters: two overlapping triggers hold one contact each way, while a
// solid collider passed as `trigger` never matches.
bool Physics::touching(const Collider& trigger, const Collider& other) const {
    return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
        return c.alive && c.trigger == trigger.id() && c.other == other.id();
    });
}

}  // namespace platform
