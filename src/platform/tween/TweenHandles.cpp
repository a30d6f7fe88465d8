// Handles: what a caller holds to change or stop a tween or a sequence it made. Every call
// checks the handle against the current runtime's service, so a stale one does nothing.
#include <algorithm>

#include "platform/tween/Tweens.h"

namespace platform {

// Gives null when there is no current service or its serial differs from the handle's; callers
// take null as "do nothing". Whether the slot still holds this tween is a separate question, put
// to live().
Tweens* TweenHandle::owner() const {
    Tweens* t = Tweens::current();
    return t && t->serial_ == service_ ? t : nullptr;
}

bool TweenHandle::active() const {
    Tweens* t = owner();
    return t && t->live(*this);
}

void TweenHandle::stop() const {
    if (Tweens* t = owner())
        if (Tweens::Slot* s = t->live(*this)) t->kill(*s);
}

TweenHandle& TweenHandle::ease(Ease ease) {
    if (Tweens* t = owner())
        if (Tweens::Slot* s = t->live(*this)) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (Tweens* t = owner())
        if (Tweens::Slot* s = t->live(*this)) s->delay = std::max(seconds, 0.f);
    return *this;
}

TweenHandle& TweenHandle::onComplete(SmallFunction<void()> callback) {
    if (Tweens* t = owner())
        if (Tweens::Slot* s = t->live(*this)) s->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onUpdate(SmallFunction<void()> callback) {
    if (Tweens* t = owner())
        if (Tweens::Slot* s = t->live(*this)) s->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::linkTo(const Object& object) {
    if (Tweens* t = owner())
        if (Tweens::Slot* s = t->live(*this)) s->link = object.id();
    // Stores the id rather than the address, so nothing here dangles once the object is destroyed.
    return *this;
}

Tweens* SequenceHandle::owner() const {
    Tweens* t = Tweens::current();
    return t && t->serial_ == service_ ? t : nullptr;
}

bool SequenceHandle::active() const {
    Tweens* t = owner();
    return t && t->live(*this);
}

void SequenceHandle::stop() const {
    if (Tweens* t = owner())
        if (Tweens::SequenceSlot* q = t->live(*this)) t->killSequence(*q);
}

// append() and join() also end here, so these checks and the log line cover all three ways of
// adding a tween.
SequenceHandle& SequenceHandle::insert(float seconds, TweenHandle tween) {
    Tweens* t = owner();
    if (!t) return *this;
    Tweens::SequenceSlot* q = t->live(*this);
    Tweens::Slot* s = t->live(tween);
    // A tween can join one sequence only, and only before it starts. Otherwise the call changes
    // nothing and logs nothing.
    if (!q || !s || s->inSequence || s->started) return *this;
    if (q->started) {
        t->logLine("tweens: a sequence cannot change once it runs; tween not added");
        return *this;
    }
    s->inSequence = true;
    const double at = std::max(seconds, 0.f);
    Tweens::Entry e;
    e.at = at;
    e.isTween = true;
    e.tween = tween.index_;
    // Kept beside the index so that this tween can be told from a later one in the same slot.
    e.generation = tween.generation_;
    // Takes the delay as it stands now; a later delay() on the tween does not update this end. At
    // 1 s, with a delay of 0.5 and a duration of 2, the end is 3.5.
    const double end = at + s->delay + s->duration;
    // The place join() reuses. It leaves out the tween's own delay, so a joined tween does not
    // inherit it.
    q->lastStart = at;
    t->addEntry(*q, std::move(e), end);
    return *this;
}

// Starts the tween at the timeline's present length, so the order of building calls matters: an
// appendInterval(0.5f) just before moves the tween half a second later.
SequenceHandle& SequenceHandle::append(TweenHandle tween) {
    Tweens* t = owner();
    Tweens::SequenceSlot* q = t ? t->live(*this) : nullptr;
    return q ? insert(static_cast<float>(q->duration), tween) : *this;
}

SequenceHandle& SequenceHandle::join(TweenHandle tween) {
    Tweens* t = owner();
    Tweens::SequenceSlot* q = t ? t->live(*this) : nullptr;
    return q ? insert(static_cast<float>(q->lastStart), tween) : *this;
}

SequenceHandle& SequenceHandle::appendInterval(float seconds) {
    Tweens* t = owner();
    // Ignored without a log line once the sequence runs. A negative interval counts as 0, so the
    // timeline cannot shrink.
    if (Tweens::SequenceSlot* q = t ? t->live(*this) : nullptr)
        if (!q->started) q->duration += std::max(seconds, 0.f);
    return *this;
}

SequenceHandle& SequenceHandle::insertCallback(float seconds, SmallFunction<void()> callback) {
    Tweens* t = owner();
    Tweens::SequenceSlot* q = t ? t->live(*this) : nullptr;
    if (!q) return *this;
    if (q->started) {
        t->logLine("tweens: a sequence cannot change once it runs; callback not added");
        return *this;
    }
    Tweens::Entry e;
    e.at = std::max(seconds, 0.f);
    e.callback = std::move(callback);
    // A callback takes no time on the timeline, so its end is its start.
    const double end = e.at;
    t->addEntry(*q, std::move(e), end);
    return *this;
}

SequenceHandle& SequenceHandle::appendCallback(SmallFunction<void()> callback) {
    Tweens* t = owner();
    Tweens::SequenceSlot* q = t ? t->live(*this) : nullptr;
    return q ? insertCallback(static_cast<float>(q->duration), std::move(callback)) : *this;
}

// Unlike the calls that add entries, this is still accepted while the sequence runs; it replaces
// any earlier callback.
SequenceHandle& SequenceHandle::onComplete(SmallFunction<void()> callback) {
    if (Tweens* t = owner())
        if (Tweens::SequenceSlot* q = t->live(*this)) q->onComplete = std::move(callback);
    return *this;
}

SequenceHandle& SequenceHandle::linkTo(const Object& object) {
    if (Tweens* t = owner())
        if (Tweens::SequenceSlot* q = t->live(*this)) q->link = object.id();
    return *this;
}

// An inactive handle reads 0, so use active() to learn whether the sequence still exists.
float SequenceHandle::duration() const {
    Tweens* t = owner();
    Tweens::SequenceSlot* q = t ? t->live(*this) : nullptr;
    return q ? static_cast<float>(q->duration) : 0.f;
}

}  // namespace platform
