// Checks of the physics' own index against the scene it follows, run in every step when the
// build validates (see platform/Validation.h).
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/Validation.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// Throws at the first mismatch, so a run reports one fault at most. `c` may be null for a fault
// that belongs to no single component; the message then has no path.
[[noreturn]] void fail(const std::string& what, const Component* c) {
    throw std::logic_error("physics index: " + what +
                           (c ? " at " + c->gameObject().path() + " " + c->typeName() : ""));
}

// The tolerance grows with the largest coordinate of `a` alone: 0.001 at the origin, 0.01 when
// that coordinate is 9. A NaN on either side fails the comparison and so counts as a difference.
bool near(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = glm::abs(a - b);
    const float tolerance =
        1e-3f * (1.f + std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}));
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

// All pairs are tried only up to this many colliders: beyond it the check would cost more
// than the whole-level runs that use it can pay in every step.
constexpr std::size_t kAllPairsUpTo = 600;

}  // namespace

void Physics::validateIndex(const Scene& scene) const {
    std::size_t tracked = 0;
    struct Walk {
        const Physics& p;
        std::size_t& tracked;
        // `body` and `character` are copies, so a body found here governs this object and its
        // descendants but not its siblings. With group 3 above and a Rigidbody of group 5 on one
        // child, that child's subtree expects 5 while the next child still expects 3.
        void operator()(const GameObject& o, std::uint32_t body, std::uint32_t character) const {
            bool sawBody = false, sawCharacter = false;
            // Bodies are looked for in a pass of their own, since a collider may come before the
            // body in the component list and still moves with it. Just the first of each role
            // counts.
            for (const auto& c : o.components()) {
                const auto role = c->physicsRole();
                if (role == Component::PhysicsRole::Rigidbody && !sawBody) {
                    sawBody = true;
                    body = p.groupFor(static_cast<const Body&>(*c));
                } else if (role == Component::PhysicsRole::Character && !sawCharacter) {
                    sawCharacter = true;
                    character = p.groupFor(static_cast<const Body&>(*c));
                }
            }
            for (const auto& c : o.components()) {
                if (c->physicsRole() != Component::PhysicsRole::Collider) continue;
                const auto& collider = static_cast<const Collider&>(*c);
                // Must precede the lookup below: `entry_` is an index into the table of the
                // Physics that tracks the collider, and means nothing in another's.
                if (collider.tracker_ != &p) fail("a collider of the scene is not listed", c.get());
                const Entry& e = p.entries_[collider.entry_];
                if (e.collider != &collider || e.object != &o)
                    fail("a collider's entry names another collider or object", c.get());
                if (e.body != body || e.character != character)
                    fail("a collider moves with another body than its nearest", c.get());
                if (e.dirty) fail("a collider waits to be measured after the step began", c.get());
                if (e.measured != collider.isActiveAndEnabled())
                    fail("a collider's measured flag differs from its being live", c.get());
                if (e.measured) {
                    const Bounds fresh = collider.worldShape(worldFrameOf(o)).bounds();
                    if (!near(fresh.min, e.bounds.min) || !near(fresh.max, e.bounds.max))
                        fail("a collider's kept bounds differ from its world shape", c.get());
                }
                // Checked both ways: a live collider has to be in the grid, and one that is not
                // live has to be out of it.
                if (e.measured != p.broad_.placed(collider.entry_))
                    fail("the grid holds a collider that is not live, or misses one", c.get());
                ++tracked;
            }
            for (const auto& child : o.children()) (*this)(*child, body, character);
        }
    };
    for (const auto& root : scene.roots()) Walk{*this, tracked}(*root, kNone, kNone);
    // Each collider walked has an entry that points back at it, so no two share one. Equal counts
    // therefore leave no entry over for a collider outside the tree.
    const std::size_t listed = static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return e.collider != nullptr; }));
    if (listed != tracked)
        fail("an entry names a collider that is no longer in the scene", nullptr);

    for (const auto* list : {&bodies_, &characters_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Group& g = groups_[(*list)[i]];
            for (std::uint32_t m : g.members)
                if ((g.character ? entries_[m].character : entries_[m].body) != (*list)[i])
                    fail("a group lists a collider that moves with another", g.body);
            // Keys must strictly rise, so a body listed twice in a row fails as well.
            if (i > 0 && scene.orderKey(*groups_[(*list)[i - 1]].body) >= scene.orderKey(*g.body))
                fail("bodies are not in tree order", g.body);
        }
}

std::uint32_t Physics::groupFor(const Body& body) const {
    if (body.tracker_ != this) fail("a body of the scene is not listed", &body);
    return body.group_;
}

// Rebuilds the trigger pairs by brute force, without the grid, and requires `pairs_` to hold the
// same ones in whatever order. A pair recorded twice also fails, as the sorted lists then differ
// in length.
void Physics::validatePairs() const {
    // Counts slots, empty ones included. At 600 the loops below visit up to 599 * 598 = 358,202
    // ordered pairs.
    if (entries_.size() > kAllPairsUpTo) return;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> expected, found;
    // A pair counts when one side moves with a live body that is not being destroyed.
    auto moves = [&](const Entry& e) {
        auto with = [&](std::uint32_t g) {
            return live(g) && !groups_[g].object->pendingDestroyInTree();
        };
        return with(e.body) || with(e.character);
    };
    for (std::uint32_t t = 1; t < entries_.size(); ++t) {
        const Entry& te = entries_[t];
        if (!te.collider || !te.collider->isTrigger || !takesPart(te)) continue;
        // Starts from 1 again, not from t + 1, because pairs are ordered trigger first:
        // overlapping triggers 4 and 7 are expected as both (4, 7) and (7, 4).
        for (std::uint32_t o = 1; o < entries_.size(); ++o) {
            const Entry& oe = entries_[o];
            if (o == t || !oe.collider || oe.object == te.object || !takesPart(oe)) continue;
            if ((moves(te) || moves(oe)) && overlaps(te.shape, oe.shape))
                expected.emplace_back(t, o);
        }
    }
    for (const Pair& p : pairs_) found.emplace_back(p.trigger, p.other);
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    if (expected != found) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> missing;
        std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(),
                            std::back_inserter(missing));
        const auto& bad = missing.empty() ? found.front() : missing.front();
        fail(missing.empty() ? "a pair found that a test of all pairs does not find"
                             : "a pair that a test of all pairs finds is missing",
             entries_[bad.first].collider);
    }
}

}  // namespace platform
