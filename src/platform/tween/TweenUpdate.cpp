// Running tweens: one update step of every tween on its own clock, and releasing the slots
// of those that ended.
#include <algorithm>

#include "platform/scene/Transform.h"
#include "platform/services/Time.h"
#include "platform/tween/Tweens.h"

namespace platform {

Tweens::Slot* Tweens::live(const TweenHandle& h) {
    if (h.service_ != serial_ || h.index_ >= tweens_.capacity()) return nullptr;
    Slot& s = tweens_[h.index_];
    return s.generation == h.generation_ && s.state == State::Live ? &s : nullptr;
}

Tweens::SequenceSlot* Tweens::live(const SequenceHandle& h) {
    if (h.service_ != serial_ || h.index_ >= sequences_.capacity()) return nullptr;
    SequenceSlot& q = sequences_[h.index_];
    return q.generation == h.generation_ && q.state == State::Live ? &q : nullptr;
}

// Ends the tween without completing it. Its callbacks stay in the slot until the slot is
// released after the update, so a tween may stop itself from inside one of them.
void Tweens::kill(Slot& s) {
    s.state = State::Dead;
    ++s.generation;
}

void Tweens::start(Slot& s, Transform* t) {
    s.started = true;
    switch (s.kind) {
        case Kind::Move:
            s.from = t->position();
            break;
        case Kind::MoveLocal:
            s.from = t->localPosition();
            break;
        case Kind::RotateLocal:
            s.fromRotation = t->localRotation();
            break;
        case Kind::LookAt: {
            s.fromRotation = t->rotation();
            const glm::vec3 direction = s.to - t->position();
            s.toRotation = glm::dot(direction, direction) < 1e-12f
                               ? s.fromRotation
                               : Transform::lookRotation(direction, s.up);
            break;
        }
        case Kind::Scale:
            s.from = t->localScale();
            break;
        case Kind::Path:
        case Kind::Float:
        case Kind::Vec3:
            break;
    }
}

void Tweens::apply(Slot& s, Transform* t, float e) {
    switch (s.kind) {
        case Kind::Move:
            t->setPosition(s.from + (s.to - s.from) * e);
            break;
        case Kind::MoveLocal:
            t->setLocalPosition(s.from + (s.to - s.from) * e);
            break;
        case Kind::RotateLocal:
            t->setLocalRotation(glm::slerp(s.fromRotation, s.toRotation, e));
            break;
        case Kind::LookAt:
            t->setRotation(glm::slerp(s.fromRotation, s.toRotation, e));
            break;
        case Kind::Scale:
            t->setLocalScale(s.from + (s.to - s.from) * e);
            break;
        case Kind::Path:
            t->setPosition(paths_[s.path].pointAt(e));
            break;
        case Kind::Float:
            if (s.setFloat) s.setFloat(s.from.x + (s.to.x - s.from.x) * e);
            break;
        case Kind::Vec3:
            if (s.setVec3) s.setVec3(s.from + (s.to - s.from) * e);
            break;
    }
}

void Tweens::step(Slot& s, double elapsed) {
    // Ids are only ever made from a Transform, and a live id names the object it was made
    // from, so the cast is exact.
    Object* target = s.target ? ObjectTable::find(s.target) : nullptr;
    if ((s.target && !target) || (s.link && !ObjectTable::find(s.link))) {
        kill(s);
        return;
    }
    Transform* t = static_cast<Transform*>(target);
    s.elapsed = elapsed;
    const double active = s.elapsed - s.delay;
    if (active < -kDueSlack) return;
    if (!s.started) start(s, t);
    const bool finished = active + kDueSlack >= s.duration;
    // The exact end value on the last update, whatever the curve's rounding.
    const float eased =
        finished ? 1.f
                 : evaluateEase(s.ease, static_cast<float>(std::max(active, 0.0) / s.duration));
    apply(s, t, eased);
    if (s.onUpdate) {
        // Called from a local: it may give its own tween a new onUpdate, which would otherwise
        // destroy the callable while it runs.
        SmallFunction<void()> callback = std::move(s.onUpdate);
        callback();
        if (!s.onUpdate) s.onUpdate = std::move(callback);
    }
    if (s.state != State::Live || !finished) return;
    kill(s);
    if (s.onComplete) {
        SmallFunction<void()> done = std::move(s.onComplete);
        done();
    }
}

void Tweens::update(double dt) {
    // Work made during this update (in callbacks) waits for the next one.
    const std::size_t tweenCount = running_.size();
    const std::size_t sequenceCount = runningSequences_.size();
    for (std::size_t i = 0; i < tweenCount; ++i) {
        Slot& s = tweens_[running_[i]];
        if (s.state != State::Live || s.inSequence) continue;
        step(s, s.elapsed + dt);
    }
    for (std::size_t i = 0; i < sequenceCount; ++i) {
        SequenceSlot& q = sequences_[runningSequences_[i]];
        if (q.state == State::Live) stepSequence(q, dt);
    }

    // Release what ended; keep the order of the rest, which is the order they apply in.
    std::size_t kept = 0;
    for (std::uint32_t index : running_) {
        Slot& s = tweens_[index];
        if (s.inSequence) continue;  // its sequence releases it
        if (s.state == State::Live)
            running_[kept++] = index;
        else
            releaseTween(index);
    }
    running_.resize(kept);
    kept = 0;
    for (std::uint32_t index : runningSequences_) {
        if (sequences_[index].state == State::Live)
            runningSequences_[kept++] = index;
        else
            releaseSequence(index);
    }
    runningSequences_.resize(kept);
}

void Tweens::releaseTween(std::uint32_t index) {
    Slot& s = tweens_[index];
    if (s.state == State::Live) ++s.generation;
    if (s.kind == Kind::Path) {
        paths_[s.path].clear();
        paths_.release(s.path);
    }
    s.state = State::Free;
    s.inSequence = false;
    s.onUpdate.reset();
    s.onComplete.reset();
    s.setFloat.reset();
    s.setVec3.reset();
    tweens_.release(index);
}

}  // namespace platform
