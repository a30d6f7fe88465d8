// The contact half of Physics: which trigger overlaps which collider, and handing out the
// begin / persist / end events.
#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

bool stillTakesPart(const Collider* c) {
    return c && c->isActiveAndEnabled() && !c->gameObject().pendingDestroyInTree();
}

// Whether any component of the trigger's object would hear this kind of event.
bool anyHandles(const GameObject& object, Component::Contact kind) {
    return std::any_of(object.components().begin(), object.components().end(),
                       [&](const auto& c) { return c->handles(kind); });
}

}  // namespace

Physics::Pair Physics::pairOf(std::uint32_t t, std::uint32_t o) const {
    return Pair{scene_->orderKey(*entries_[t].collider), scene_->orderKey(*entries_[o].collider), t,
                o};
}

// Every pair has a moving side, so the moving colliders ask the grid what lies near them; a
// pair of two moving ones is taken from the side listed first.
void Physics::findContacts() {
    moving_.clear();
    auto list = [&](const std::vector<std::uint32_t>& groups) {
        for (std::uint32_t gi : groups) {
            if (!moving(gi)) continue;
            for (std::uint32_t m : groups_[gi].members) {
                Entry& e = entries_[m];
                if (e.queried == stepCount_ || !takesPart(e)) continue;
                e.queried = stepCount_;
                moving_.push_back(m);
            }
        }
    };
    list(bodies_);
    list(characters_);

    pairs_.clear();
    for (std::uint32_t q : moving_) {
        const Entry& qe = entries_[q];
        const bool qt = qe.collider->isTrigger, changed = qe.changed == stepCount_;
        // Cheapest tests first: most of what the grid offers lies only in the same cells.
        broad_.query(qe.bounds, [&](std::uint32_t o) {
            const Entry& oe = entries_[o];
            if (o == q || !qe.bounds.meets(oe.bounds)) return;
            if (changed && oe.body && groups_[oe.body].asleep)
                woken_.push_back(oe.body);  // after this step: its resting pairs count in it
            if (oe.object == qe.object) return;
            if (oe.queried == stepCount_ && o < q) return;  // found from its side
            const bool ot = oe.collider->isTrigger;
            if ((!qt && !ot) || !takesPart(oe) || !overlaps(qe.shape, oe.shape)) return;
            if (qt) pairs_.push_back(pairOf(q, o));
            if (ot) pairs_.push_back(pairOf(o, q));
        });
    }
    restingPairs();
    std::sort(pairs_.begin(), pairs_.end());

    // Last step's contacts, placed in this step's order; ones that lost their place end.
    exits_.clear();
    oldPairs_.clear();
    auto registered = [&](ObjectId id) {
        const Collider* c = ObjectTable::findAs<Collider>(id);
        return c && c->tracker_ == this ? c : nullptr;
    };
    for (const Contact& c : contacts_) {
        if (!c.alive) continue;
        const Collider* t = registered(c.trigger);
        const Collider* o = registered(c.other);
        if (t && o)
            oldPairs_.push_back(pairOf(t->entry_, o->entry_));
        else
            exits_.push_back(c);
    }
    std::sort(oldPairs_.begin(), oldPairs_.end());

    contacts_.clear();
    events_.clear();
    auto contactOf = [&](const Pair& p) {
        const Entry& t = entries_[p.trigger];
        return Contact{t.collider->id(), entries_[p.other].collider->id(), t.object->id(), true};
    };
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < oldPairs_.size()) {
        if (j == oldPairs_.size() || (i < pairs_.size() && pairs_[i] < oldPairs_[j])) {
            events_.push_back(Event{static_cast<std::uint32_t>(contacts_.size()), true});
            contacts_.push_back(contactOf(pairs_[i++]));
        } else if (i == pairs_.size() || oldPairs_[j] < pairs_[i]) {
            exits_.push_back(contactOf(oldPairs_[j++]));
        } else {
            events_.push_back(Event{static_cast<std::uint32_t>(contacts_.size()), false});
            contacts_.push_back(contactOf(pairs_[i++]));
            ++j;
        }
    }
}

void Physics::dispatch() {
    // Handlers cannot add contacts or ends (only a step does), so indices stay valid; they can
    // end contacts, which clears `alive` in place.
    for (std::size_t k = 0; k < exits_.size(); ++k) {
        if (!exits_[k].alive) continue;
        exits_[k].alive = false;
        deliverExit(exits_[k]);
    }
    for (std::size_t k = 0; k < events_.size(); ++k) {
        const Event e = events_[k];
        if (contacts_[e.contact].alive) deliver(contacts_[e.contact], e.begins);
    }
}

void Physics::deliver(Contact& contact, bool begins) {
    const auto kind = begins ? Component::Contact::Enter : Component::Contact::Stay;
    for (std::size_t i = 0;; ++i) {
        const Contact c = contact;  // a copy: the handler may end it
        if (!c.alive) return;
        auto* trigger = ObjectTable::findAs<Collider>(c.trigger);
        auto* other = ObjectTable::findAs<Collider>(c.other);
        if (!stillTakesPart(trigger) || !stillTakesPart(other)) return;
        const GameObject& object = trigger->gameObject();
        if (i == 0 && !anyHandles(object, kind)) return;
        if (i >= object.components().size()) return;
        Component& receiver = *object.components()[i];
        if (!receiver.isActiveAndEnabled() || !receiver.handles(kind)) continue;
        if (begins)
            receiver.onTriggerEnter(*other);
        else
            receiver.onTriggerStay(*other);
    }
}

void Physics::deliverExit(const Contact& c) {
    for (std::size_t i = 0;; ++i) {
        auto* object = ObjectTable::findAs<GameObject>(c.triggerObject);
        auto* other = ObjectTable::findAs<Collider>(c.other);
        if (!object || !other || i >= object->components().size()) return;
        Component& receiver = *object->components()[i];
        if (receiver.enabled() && receiver.handles(Component::Contact::Exit))
            receiver.onTriggerExit(*other);
    }
}

void Physics::endContactsOf(const Collider& collider) {
    const ObjectId id = collider.id();
    auto ends = [&](std::vector<Contact>& list) {
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (!list[k].alive || (list[k].trigger != id && list[k].other != id)) continue;
            list[k].alive = false;
            const Contact c = list[k];
            deliverExit(c);
        }
    };
    ends(exits_);  // ends of this step not handed out yet go first, as they would have
    ends(contacts_);
}

}  // namespace platform
