// The contact half of Physics: which trigger overlaps which collider, and handing out the
// begin / persist / end events.
#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

bool takesPart(const Collider* c) {
    return c && c->isActiveAndEnabled() && !c->gameObject().pendingDestroyInTree();
}

std::uint64_t pairKey(std::uint32_t trigger, std::uint32_t other) {
    return std::uint64_t(trigger) << 32 | other;
}
std::uint32_t triggerOf(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
}
std::uint32_t otherOf(std::uint64_t key) {
    return static_cast<std::uint32_t>(key & 0xffffffffu);
}

}  // namespace

void Physics::findContacts() {
    pairKeys_.clear();
    broad_.pairs(
        bounds_, [&](std::uint32_t e) { return entries_[e].live && entries_[e].trigger; },
        [&](std::uint32_t t, std::uint32_t o) {
            if (entries_[o].object != entries_[t].object &&
                (entries_[t].moving || entries_[o].moving) &&
                overlaps(entries_[t].shape, entries_[o].shape))
                pairKeys_.push_back(pairKey(t, o));
        });
    std::sort(pairKeys_.begin(), pairKeys_.end());

    // Last step's contacts, placed in this step's order; ones that lost their place end.
    exits_.clear();
    oldKeys_.clear();
    auto placeOf = [&](ObjectId id, std::uint32_t& at) {
        const Collider* c = ObjectTable::findAs<Collider>(id);
        if (!c || c->tracker_ != this || c->entry_ >= entries_.size() ||
            entries_[c->entry_].collider != id)
            return false;
        at = c->entry_;
        return true;
    };
    for (const Contact& c : contacts_) {
        if (!c.alive) continue;
        std::uint32_t t = 0, o = 0;
        if (placeOf(c.trigger, t) && placeOf(c.other, o))
            oldKeys_.push_back(pairKey(t, o));
        else
            exits_.push_back(c);
    }
    std::sort(oldKeys_.begin(), oldKeys_.end());

    contacts_.clear();
    events_.clear();
    auto contactOf = [&](std::uint64_t key) {
        const Entry& t = entries_[triggerOf(key)];
        return Contact{t.collider, entries_[otherOf(key)].collider, t.object, true};
    };
    std::size_t i = 0, j = 0;
    while (i < pairKeys_.size() || j < oldKeys_.size()) {
        if (j == oldKeys_.size() || (i < pairKeys_.size() && pairKeys_[i] < oldKeys_[j])) {
            events_.push_back(Event{static_cast<std::uint32_t>(contacts_.size()), true});
            contacts_.push_back(contactOf(pairKeys_[i++]));
        } else if (i == pairKeys_.size() || oldKeys_[j] < pairKeys_[i]) {
            exits_.push_back(contactOf(oldKeys_[j++]));
        } else {
            events_.push_back(Event{static_cast<std::uint32_t>(contacts_.size()), false});
            contacts_.push_back(contactOf(pairKeys_[i++]));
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
    for (std::size_t i = 0;; ++i) {
        const Contact c = contact;  // a copy: the handler may end it
        if (!c.alive) return;
        auto* trigger = ObjectTable::findAs<Collider>(c.trigger);
        auto* other = ObjectTable::findAs<Collider>(c.other);
        if (!takesPart(trigger) || !takesPart(other)) return;
        const GameObject& object = trigger->gameObject();
        if (i >= object.components().size()) return;
        Component& receiver = *object.components()[i];
        if (!receiver.isActiveAndEnabled()) continue;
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
        if (receiver.enabled()) receiver.onTriggerExit(*other);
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

void Physics::forget(const Collider& collider) {
    const ObjectId id = collider.id();
    for (auto* list : {&exits_, &contacts_})
        for (Contact& c : *list)
            if (c.trigger == id || c.other == id) c.alive = false;
}

}  // namespace platform
