#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

constexpr int kPushRounds = 4;

}  // namespace

Physics::~Physics() {
    for (const Entry& e : entries_)
        if (Collider* c = ObjectTable::findAs<Collider>(e.collider); c && c->tracker_ == this)
            c->tracker_ = nullptr;
}

void Physics::step(Scene& scene, double dt) {
    if (&scene != scene_ || scene.version() != version_) rebuild(scene);
    measure();
    moveBodies(static_cast<float>(dt));
    broad_.sort(bounds_, resetBroad_);
    resetBroad_ = false;
    pushCharacters();
    broad_.sort(bounds_, false);
    findContacts();
    scene.runPendingStarts();
    dispatch();
}

void Physics::rebuild(Scene& scene) {
    scene_ = &scene;
    version_ = scene.version();
    resetBroad_ = true;
    entries_.clear();
    bodies_.clear();
    characters_.clear();
    // Pre-order walk: an object's subtree is one run of entries, so each body and character
    // knows the colliders that move with it.
    struct Walk {
        Physics& p;
        void visit(GameObject& o, ObjectId body, ObjectId character) {
            const auto first = static_cast<std::uint32_t>(p.entries_.size());
            std::size_t bodyAt = SIZE_MAX, characterAt = SIZE_MAX;
            for (const auto& c : o.components()) {
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && bodyAt == SIZE_MAX) {
                    body = rb->id();
                    bodyAt = p.bodies_.size();
                    p.bodies_.push_back(Group{rb->id(), o.id(), first, first});
                } else if (auto* ch = dynamic_cast<CharacterBody*>(c.get());
                           ch && characterAt == SIZE_MAX) {
                    character = ch->id();
                    characterAt = p.characters_.size();
                    p.characters_.push_back(Group{ch->id(), o.id(), first, first});
                }
            }
            for (const auto& c : o.components())
                if (auto* col = dynamic_cast<Collider*>(c.get())) {
                    col->tracker_ = &p;
                    col->entry_ = static_cast<std::uint32_t>(p.entries_.size());
                    Entry e;
                    e.collider = col->id();
                    e.object = o.id();
                    e.body = body;
                    e.character = character;
                    p.entries_.push_back(e);
                }
            for (const auto& child : o.children()) visit(*child, body, character);
            const auto last = static_cast<std::uint32_t>(p.entries_.size());
            if (bodyAt != SIZE_MAX) p.bodies_[bodyAt].last = last;
            if (characterAt != SIZE_MAX) p.characters_[characterAt].last = last;
        }
    };
    Walk walk{*this};
    for (const auto& root : scene.roots()) walk.visit(*root, {}, {});
    bounds_.resize(entries_.size());
}

void Physics::measure() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const Collider* c = ObjectTable::findAs<Collider>(e.collider);
        e.live = c && c->isActiveAndEnabled() && !c->gameObject().pendingDestroyInTree();
        if (!e.live) {
            bounds_[i] = BroadPhase::empty();
            e.trigger = e.scenery = e.characterShape = false;
            continue;
        }
        e.shape = c->worldShape(worldFrameOf(c->gameObject()));
        bounds_[i] = e.shape.bounds();
        e.trigger = c->isTrigger;
        const auto* body = ObjectTable::findAs<Rigidbody>(e.body);
        const bool dynamicBody = body && body->isActiveAndEnabled() && !body->isKinematic;
        const auto* character = ObjectTable::findAs<CharacterBody>(e.character);
        e.scenery = !e.trigger && !dynamicBody && !e.character;
        e.characterShape = !e.trigger && character && character->isActiveAndEnabled() &&
                           &character->gameObject() == &c->gameObject();
    }
}

void Physics::moveGroup(const Group& g, const glm::vec3& by) {
    auto* object = ObjectTable::findAs<GameObject>(g.object);
    if (!object) return;
    Transform& t = object->transform();
    t.setPosition(t.position() + by);
    for (std::uint32_t i = g.first; i < g.last; ++i) {
        if (!entries_[i].live) continue;
        entries_[i].shape.translate(by);
        bounds_[i].min += by;
        bounds_[i].max += by;
    }
}

void Physics::moveBodies(float dt) {
    // Ground friction slows a body by its friction times the pull of gravity.
    const float pull = glm::length(gravity);
    for (const Group& g : bodies_) {
        auto* body = ObjectTable::findAs<Rigidbody>(g.component);
        if (!body || !body->isActiveAndEnabled() || body->isKinematic ||
            body->gameObject().pendingDestroyInTree())
            continue;
        const glm::vec3 from = body->transform().position();
        float bottom = from.y;
        bool solid = false;
        for (std::uint32_t i = g.first; i < g.last; ++i) {
            const Entry& e = entries_[i];
            if (!e.live || e.trigger || e.body != g.component) continue;
            bottom = solid ? std::min(bottom, bounds_[i].min.y) : bounds_[i].min.y;
            solid = true;
        }
        const float lift = from.y - bottom;  // pivot height above the lowest solid point

        glm::vec3& v = body->velocity;
        if (body->useGravity) v += gravity * dt;
        v *= std::max(0.f, 1.f - body->drag * dt);
        glm::vec3 to = from + v * dt;
        const float floor = groundHeight + lift;
        body->grounded_ = to.y <= floor;
        if (body->grounded_) {
            to.y = floor;
            v.y = std::max(v.y, 0.f);
            const float speed = glm::length(glm::vec2(v.x, v.z));
            const float slowed = std::max(0.f, speed - body->friction * pull * dt);
            if (speed > 0) {
                v.x *= slowed / speed;
                v.z *= slowed / speed;
            }
        }
        const glm::vec3 by = to - from;
        if (by != glm::vec3(0.f)) moveGroup(g, by);
    }
}

void Physics::pushCharacters() {
    pairKeys_.clear();
    broad_.pairs(
        bounds_, [&](std::uint32_t e) { return entries_[e].characterShape; },
        [&](std::uint32_t q, std::uint32_t o) {
            if (entries_[o].scenery) pairKeys_.push_back(std::uint64_t(q) << 32 | o);
        });
    if (pairKeys_.empty()) return;
    std::sort(pairKeys_.begin(), pairKeys_.end());
    std::size_t at = 0;
    for (const Group& g : characters_) {
        // This character's candidates: its own shapes lie in [first, last) of the sorted keys.
        while (at < pairKeys_.size() && (pairKeys_[at] >> 32) < g.first) ++at;
        std::size_t end = at;
        while (end < pairKeys_.size() && (pairKeys_[end] >> 32) < g.last) ++end;
        for (int round = 0; round < kPushRounds; ++round) {
            bool moved = false;
            for (std::size_t k = at; k < end; ++k) {
                const auto q = static_cast<std::uint32_t>(pairKeys_[k] >> 32);
                const auto o = static_cast<std::uint32_t>(pairKeys_[k] & 0xffffffffu);
                if (entries_[q].object != g.object) continue;  // a nested character's
                const glm::vec3 push = separation(entries_[q].shape, entries_[o].shape);
                if (push == glm::vec3(0.f)) continue;
                moveGroup(g, push);
                moved = true;
            }
            if (!moved) break;
        }
    }
}

std::size_t Physics::contactCount() const {
    return static_cast<std::size_t>(std::count_if(contacts_.begin(), contacts_.end(),
                                                  [](const Contact& c) { return c.alive; }));
}

bool Physics::touching(const Collider& trigger, const Collider& other) const {
    return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
        return c.alive && c.trigger == trigger.id() && c.other == other.id();
    });
}

}  // namespace platform
