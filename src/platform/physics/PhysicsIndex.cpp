// The index half of Physics: which colliders and bodies the scene holds, which body each
// collider moves with, and each collider's world shape, kept up to date from the scene's
// changes so that a step costs nothing for what did not change.
#include <algorithm>

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// A free slot of `list` (one given back before, else a new one at the end).
template <class T>
std::uint32_t takeSlot(std::vector<T>& list, std::vector<std::uint32_t>& free) {
    if (free.empty()) {
        list.emplace_back();
        return static_cast<std::uint32_t>(list.size() - 1);
    }
    const std::uint32_t slot = free.back();
    free.pop_back();
    return slot;
}

}  // namespace

Physics::~Physics() {
    for (Entry& e : entries_)
        if (e.collider) e.collider->tracker_ = nullptr;
    for (Group& g : groups_)
        if (g.body) g.body->tracker_ = nullptr;
}

// Another scene: everything is indexed anew. Contacts of the old one end in the next step.
void Physics::reset(Scene& scene) {
    for (Entry& e : entries_)
        if (e.collider) e.collider->tracker_ = nullptr;
    for (Group& g : groups_)
        if (g.body) g.body->tracker_ = nullptr;
    entries_.assign(1, {});
    freeEntries_.clear();
    groups_.assign(1, {});
    freeGroups_.clear();
    dirty_.clear();
    bodies_.clear();
    characters_.clear();
    sleepers_ = 0;
    woken_.clear();
    broad_ = BroadPhase();
    scene_ = &scene;
    scene.takeChanges([](GameObject&, bool, bool) {});  // the walk below covers them
    for (const auto& root : scene.roots()) index(*root);
}

void Physics::follow(Scene& scene) {
    scene.takeChanges([&](GameObject& o, bool moved, bool rebuilt) {
        if (rebuilt)
            index(o);
        else if (moved)
            markMoved(o);
    });
}

// Lists every collider and body of the subtree (again), with the body and character each
// collider moves with: the nearest Rigidbody and the nearest CharacterBody on its object or
// an ancestor (the first of its kind on an object).
void Physics::index(GameObject& root) {
    struct Walk {
        Physics& p;
        void nearest(GameObject& o, std::uint32_t& body, std::uint32_t& character,
                     bool override) const {
            bool sawBody = false, sawCharacter = false;
            for (const auto& c : o.components()) {
                const auto role = c->physicsRole();
                if (role == Component::PhysicsRole::Rigidbody && !sawBody) {
                    sawBody = true;
                    if (override || !body) body = p.groupOf(static_cast<Body&>(*c), false);
                } else if (role == Component::PhysicsRole::Character && !sawCharacter) {
                    sawCharacter = true;
                    if (override || !character) character = p.groupOf(static_cast<Body&>(*c), true);
                }
            }
        }
        void visit(GameObject& o, std::uint32_t body, std::uint32_t character) const {
            nearest(o, body, character, true);
            for (const auto& c : o.components()) {
                if (c->physicsRole() != Component::PhysicsRole::Collider) continue;
                const std::uint32_t e = p.entryOf(static_cast<Collider&>(*c));
                p.join(e, p.entries_[e].body, body);
                p.join(e, p.entries_[e].character, character);
                p.markDirty(e);
            }
            for (const auto& child : o.children()) visit(*child, body, character);
        }
    };
    Walk walk{*this};
    std::uint32_t body = kNone, character = kNone;
    for (GameObject* up = root.parent(); up && (!body || !character); up = up->parent())
        walk.nearest(*up, body, character, false);
    walk.visit(root, body, character);
    groupsSorted_ = false;  // the bodies of the subtree may stand elsewhere in the tree now
}

std::uint32_t Physics::groupOf(Body& body, bool character) {
    if (body.tracker_ == this) return body.group_;
    const std::uint32_t g = takeSlot(groups_, freeGroups_);
    Group& group = groups_[g];
    group.body = &body;
    group.object = &body.gameObject();
    group.character = character;
    group.members.clear();
    group.asleep = false;
    group.still = 0;
    group.near.clear();
    body.tracker_ = this;
    body.group_ = g;
    (character ? characters_ : bodies_).push_back(g);
    return g;
}

std::uint32_t Physics::entryOf(Collider& collider) {
    if (collider.tracker_ == this) return collider.entry_;
    const std::uint32_t e = takeSlot(entries_, freeEntries_);
    entries_[e] = Entry{};
    entries_[e].collider = &collider;
    entries_[e].object = &collider.gameObject();
    collider.tracker_ = this;
    collider.entry_ = e;
    return e;
}

// Moves the entry from the members of the group in `slot` to those of `group`.
void Physics::join(std::uint32_t entry, std::uint32_t& slot, std::uint32_t group) {
    if (slot == group) return;
    if (slot) {
        wake(slot);  // its resting pairs name its members
        auto& members = groups_[slot].members;
        auto it = std::find(members.begin(), members.end(), entry);
        if (it != members.end()) {
            *it = members.back();
            members.pop_back();
        }
    }
    slot = group;
    if (group) groups_[group].members.push_back(entry);
}

void Physics::markMoved(GameObject& root) {
    if (!root.collidersInTree()) return;
    for (const auto& c : root.components()) {
        if (c->physicsRole() != Component::PhysicsRole::Collider) continue;
        const auto& collider = static_cast<const Collider&>(*c);
        if (collider.tracker_ == this) markDirty(collider.entry_);
    }
    for (const auto& child : root.children()) markMoved(*child);
}

void Physics::markDirty(std::uint32_t entry) {
    if (entries_[entry].dirty) return;
    entries_[entry].dirty = true;
    dirty_.push_back(entry);
}

void Physics::remeasure(const Collider& collider) {
    markDirty(collider.entry_);
}

void Physics::measure() {
    for (std::uint32_t i : dirty_) {
        Entry& e = entries_[i];
        if (!e.collider || !e.dirty) continue;  // forgotten meanwhile
        e.dirty = false;
        const bool wasMeasured = e.measured;
        const Bounds was = e.bounds;
        e.measured = e.collider->isActiveAndEnabled();
        if (e.measured) {
            e.shape = e.collider->worldShape(worldFrameOf(*e.object));
            e.bounds = e.shape.bounds();
            broad_.place(i, e.bounds);
        } else {
            broad_.remove(i);
        }
        reshaped(i, wasMeasured ? &was : nullptr);
    }
    dirty_.clear();
}

void Physics::sortGroups() {
    if (groupsSorted_) return;
    auto byTree = [&](std::uint32_t a, std::uint32_t b) {
        return scene_->orderKey(*groups_[a].body) < scene_->orderKey(*groups_[b].body);
    };
    std::sort(bodies_.begin(), bodies_.end(), byTree);
    std::sort(characters_.begin(), characters_.end(), byTree);
    groupsSorted_ = true;
}

void Physics::forget(const Collider& collider) {
    const std::uint32_t e = collider.entry_;
    if (entries_[e].measured && sleepers_) wakeNear(entries_[e].bounds);
    join(e, entries_[e].body, kNone);
    join(e, entries_[e].character, kNone);
    broad_.remove(e);
    entries_[e] = Entry{};
    freeEntries_.push_back(e);
    const ObjectId id = collider.id();
    for (auto* list : {&exits_, &contacts_})
        for (Contact& c : *list)
            if (c.trigger == id || c.other == id) c.alive = false;
}

// Its colliders move with nothing for now; the scene reports their subtree as rebuilt (a
// component went), which finds the next body out for them.
void Physics::forget(Body& body) {
    Group& g = groups_[body.group_];
    wake(body.group_);
    for (std::uint32_t m : g.members) {
        Entry& e = entries_[m];
        (g.character ? e.character : e.body) = kNone;
    }
    auto& list = g.character ? characters_ : bodies_;
    list.erase(std::find(list.begin(), list.end(), body.group_));
    g.body = nullptr;
    g.object = nullptr;
    g.members.clear();
    freeGroups_.push_back(body.group_);
    body.tracker_ = nullptr;
}

}  // namespace platform
