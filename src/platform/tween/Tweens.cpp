#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Runtime.h"
#include "platform/scene/Transform.h"
#include "platform/services/Time.h"

namespace platform {
namespace {

Tweens* g_current = nullptr;
std::uint32_t g_nextSerial = 1;

}  // namespace

Tweens::Tweens() : serial_(g_nextSerial++), previous_(g_current) {
    g_current = this;
}

Tweens::~Tweens() {
    if (g_current == this) g_current = previous_;
}

Tweens* Tweens::current() {
    return g_current;
}

void Tweens::reserve(int tweens, int sequences) {
    tweens_.reserve(static_cast<std::size_t>(std::max(tweens, 0)));
    sequences_.reserve(static_cast<std::size_t>(std::max(sequences, 0)));
    // Paths are a small share of the tweens (coin flights): room for one in ten.
    paths_.reserve(static_cast<std::size_t>(std::max(tweens, 0)) / 10);
    running_.reserve(tweens_.capacity());
    runningSequences_.reserve(sequences_.capacity());
}

void Tweens::logGrowth(const char* what, std::size_t capacity) {
    std::string line = "tweens: ";
    line += what;
    line += " pool grown past its reserve to ";
    line += std::to_string(capacity);
    line += " slots";
    logLine(line);
}

void Tweens::logLine(const std::string& line) {
    if (Runtime::exists())
        Runtime::current().log.info(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

// --- making tweens ---------------------------------------------------------------------

TweenHandle Tweens::make(Kind kind, ObjectId target, float duration) {
    if (tweens_.full()) {
        tweens_.grow();
        logGrowth("tween", tweens_.capacity());
    }
    const std::uint32_t index = tweens_.acquire();
    Slot& s = tweens_[index];
    s.state = State::Live;
    s.kind = kind;
    s.ease = Ease::Default;
    s.started = false;
    s.inSequence = false;
    s.target = target;
    s.link = {};
    s.duration = std::max(duration, 0.f);
    s.delay = 0;
    s.elapsed = 0;
    running_.push_back(index);
    return TweenHandle(serial_, index, s.generation);
}

TweenHandle Tweens::move(Transform& target, const glm::vec3& worldTo, float duration) {
    TweenHandle h = make(Kind::Move, target.id(), duration);
    tweens_[h.index_].to = worldTo;
    return h;
}

TweenHandle Tweens::moveLocal(Transform& target, const glm::vec3& to, float duration) {
    TweenHandle h = make(Kind::MoveLocal, target.id(), duration);
    tweens_[h.index_].to = to;
    return h;
}

TweenHandle Tweens::rotateLocal(Transform& target, const glm::quat& to, float duration) {
    TweenHandle h = make(Kind::RotateLocal, target.id(), duration);
    tweens_[h.index_].toRotation = glm::normalize(to);
    return h;
}

TweenHandle Tweens::rotateLocalEuler(Transform& target, const glm::vec3& degrees, float duration) {
    return rotateLocal(target, Transform::quatFromEuler(degrees), duration);
}

TweenHandle Tweens::lookAt(Transform& target, const glm::vec3& worldPoint, float duration,
                           const glm::vec3& up) {
    TweenHandle h = make(Kind::LookAt, target.id(), duration);
    tweens_[h.index_].to = worldPoint;
    tweens_[h.index_].up = up;
    return h;
}

TweenHandle Tweens::scale(Transform& target, float to, float duration) {
    return scale(target, glm::vec3(to), duration);
}

TweenHandle Tweens::scale(Transform& target, const glm::vec3& to, float duration) {
    TweenHandle h = make(Kind::Scale, target.id(), duration);
    tweens_[h.index_].to = to;
    return h;
}

TweenHandle Tweens::path(Transform& target, std::span<const glm::vec3> points, float duration,
                         int resolution) {
    TweenHandle h = make(Kind::Path, target.id(), duration);
    if (paths_.full()) {
        paths_.grow();
        logGrowth("path", paths_.capacity());
    }
    const std::uint32_t p = paths_.acquire();
    paths_[p].build(points, resolution);
    tweens_[h.index_].path = p;
    return h;
}

TweenHandle Tweens::path(Transform& target, std::initializer_list<glm::vec3> points, float duration,
                         int resolution) {
    return path(target, std::span<const glm::vec3>(points.begin(), points.size()), duration,
                resolution);
}

TweenHandle Tweens::value(float from, float to, float duration, SmallFunction<void(float)> setter) {
    TweenHandle h = make(Kind::Float, {}, duration);
    Slot& s = tweens_[h.index_];
    s.from = glm::vec3(from, 0.f, 0.f);
    s.to = glm::vec3(to, 0.f, 0.f);
    s.setFloat = std::move(setter);
    return h;
}

TweenHandle Tweens::value(const glm::vec3& from, const glm::vec3& to, float duration,
                          SmallFunction<void(const glm::vec3&)> setter) {
    TweenHandle h = make(Kind::Vec3, {}, duration);
    Slot& s = tweens_[h.index_];
    s.from = from;
    s.to = to;
    s.setVec3 = std::move(setter);
    return h;
}

SequenceHandle Tweens::sequence() {
    if (sequences_.full()) {
        sequences_.grow();
        logGrowth("sequence", sequences_.capacity());
    }
    const std::uint32_t index = sequences_.acquire();
    SequenceSlot& q = sequences_[index];
    q.state = State::Live;
    q.started = false;
    q.link = {};
    q.elapsed = 0;
    q.duration = 0;
    q.lastStart = 0;
    runningSequences_.push_back(index);
    return SequenceHandle(serial_, index, q.generation);
}

std::size_t Tweens::runningTweens() const {
    std::size_t n = 0;
    for (std::uint32_t i : running_)
        if (tweens_[i].state == State::Live && !tweens_[i].inSequence) ++n;
    return n;
}

std::size_t Tweens::runningSequences() const {
    std::size_t n = 0;
    for (std::uint32_t i : runningSequences_)
        if (sequences_[i].state == State::Live) ++n;
    return n;
}

// --- running ---------------------------------------------------------------------------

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

// --- sequences -------------------------------------------------------------------------

void Tweens::killSequence(SequenceSlot& q) {
    q.state = State::Dead;
    ++q.generation;
    for (Entry& e : q.entries) {
        if (!e.isTween || e.done) continue;
        Slot& s = tweens_[e.tween];
        if (s.generation == e.generation && s.state == State::Live) kill(s);
    }
}

void Tweens::releaseSequence(std::uint32_t index) {
    SequenceSlot& q = sequences_[index];
    for (Entry& e : q.entries)
        if (e.isTween) releaseTween(e.tween);
    q.entries.clear();
    q.onComplete.reset();
    q.state = State::Free;
    sequences_.release(index);
}

void Tweens::stepSequence(SequenceSlot& q, double dt) {
    if (q.link && !ObjectTable::find(q.link)) {
        killSequence(q);
        return;
    }
    q.started = true;
    q.elapsed += dt;
    const std::uint32_t generation = q.generation;
    bool allDone = true;
    // Entries are kept in time order and the list does not change once the sequence runs.
    for (std::size_t i = 0; i < q.entries.size(); ++i) {
        Entry& e = q.entries[i];
        if (e.done) continue;
        if (q.elapsed + kDueSlack < e.at) {
            allDone = false;
            break;
        }
        if (!e.isTween) {
            e.done = true;
            if (e.callback) e.callback();
        } else {
            Slot& s = tweens_[e.tween];
            if (s.generation == e.generation && s.state == State::Live) step(s, q.elapsed - e.at);
            e.done = !(s.generation == e.generation && s.state == State::Live);
            if (!e.done) allDone = false;
        }
        if (q.generation != generation) return;  // stopped by a callback
    }
    if (!allDone || q.elapsed + kDueSlack < q.duration) return;
    q.state = State::Dead;
    ++q.generation;
    if (q.onComplete) {
        SmallFunction<void()> done = std::move(q.onComplete);
        done();
    }
}

void Tweens::addEntry(SequenceSlot& q, Entry entry, double end) {
    // After every entry at the same time or earlier, so equal times run in the order added.
    auto at = std::upper_bound(q.entries.begin(), q.entries.end(), entry.at,
                               [](double t, const Entry& e) { return t < e.at; });
    q.entries.insert(at, std::move(entry));
    q.duration = std::max(q.duration, end);
}

// --- handles ---------------------------------------------------------------------------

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

SequenceHandle& SequenceHandle::insert(float seconds, TweenHandle tween) {
    Tweens* t = owner();
    if (!t) return *this;
    Tweens::SequenceSlot* q = t->live(*this);
    Tweens::Slot* s = t->live(tween);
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
    e.generation = tween.generation_;
    const double end = at + s->delay + s->duration;
    q->lastStart = at;
    t->addEntry(*q, std::move(e), end);
    return *this;
}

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
    const double end = e.at;
    t->addEntry(*q, std::move(e), end);
    return *this;
}

SequenceHandle& SequenceHandle::appendCallback(SmallFunction<void()> callback) {
    Tweens* t = owner();
    Tweens::SequenceSlot* q = t ? t->live(*this) : nullptr;
    return q ? insertCallback(static_cast<float>(q->duration), std::move(callback)) : *this;
}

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

float SequenceHandle::duration() const {
    Tweens* t = owner();
    Tweens::SequenceSlot* q = t ? t->live(*this) : nullptr;
    return q ? static_cast<float>(q->duration) : 0.f;
}

}  // namespace platform
