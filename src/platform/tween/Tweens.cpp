/*
 * Makes tweens and sequences in pooled slots and returns handles that name them by service serial,
 * slot index and generation. Each tween factory goes through make(), which takes a slot, resets
 * its timing and queues its index in running_, and then fills in the end values its kind needs.
 * Nothing is applied here: a transform tween's start pose is read by start() on its first due
 * step. Slots go back to their pools in update(), so the reset in make() and the clearing in
 * releaseTween() together must cover the state a reused slot would carry over.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Runtime.h"
#include "platform/scene/Transform.h"
#include "platform/services/Time.h"

namespace platform {
namespace {

// Each service takes its own number, so live() rejects a handle from another service even when its
// index and generation happen to match.
std::uint32_t g_nextSerial = 1;

}  // namespace

Tweens::Tweens() : serial_(g_nextSerial++) {}

Tweens::~Tweens() = default;

Tweens* Tweens::current() {
    return Runtime::exists() ? &Runtime::current().tweens : nullptr;
}

void Tweens::reserve(int tweens, int sequences) {
    // Clamped before the cast, because -1 as a size_t would ask for an enormous pool.
    tweens_.reserve(static_cast<std::size_t>(std::max(tweens, 0)));
    sequences_.reserve(static_cast<std::size_t>(std::max(sequences, 0)));
    // Paths are a small share of the tweens (coin flights): room for one in ten.
    paths_.reserve(static_cast<std::size_t>(std::max(tweens, 0)) / 10);
    // The lists match the pools in size, so queueing an index does not allocate until a pool has
    // grown past its reserve.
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

// The constructor needs no Runtime, so a service may have to log without one; the line then goes
// to stderr.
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
    // The generation is left as it is: it was raised when the slot's last tween ended, and that is
    // what makes old handles to this slot stale.
    const std::uint32_t index = tweens_.acquire();
    Slot& s = tweens_[index];
    s.state = State::Live;
    s.kind = kind;
    s.ease = Ease::Default;
    s.started = false;
    s.inSequence = false;
    s.target = target;
    s.link = {};
    // A negative duration counts as 0. step() then finds the tween finished at once and uses 1 as
    // the eased value, so it never divides by a zero duration.
    s.duration = std::max(duration, 0.f);
    s.delay = 0;
    s.elapsed = 0;
    // Allowed from a callback during update(): that loop goes by index up to a count taken
    // beforehand, so a reallocation does no harm and the new tween waits its turn.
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
    // slerp expects unit quaternions, so a scaled one is normalized before it is stored.
    tweens_[h.index_].toRotation = glm::normalize(to);
    return h;
}

TweenHandle Tweens::rotateLocalEuler(Transform& target, const glm::vec3& degrees, float duration) {
    return rotateLocal(target, Transform::quatFromEuler(degrees), duration);
}

TweenHandle Tweens::lookAt(Transform& target, const glm::vec3& worldPoint, float duration,
                           const glm::vec3& up) {
    TweenHandle h = make(Kind::LookAt, target.id(), duration);
    // Only the point is kept. The end rotation depends on where the target stands when the tween
    // starts, so start() works it out.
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
    // The tween owns this path slot alone: releaseTween() clears and releases it for every tween
    // of kind Path, so the index must not be shared.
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
    // With an empty target id step() looks up no object, so only a link can tie this tween to an
    // object's lifetime.
    TweenHandle h = make(Kind::Float, {}, duration);
    Slot& s = tweens_[h.index_];
    // A float travels in x, the one component apply() reads for this kind.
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
    // The entries are already empty here, cleared by releaseSequence(). A sequence that gets none
    // keeps duration 0 and completes on its first update.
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
    // The list's size would count too many, since stopped tweens and those moved into a sequence
    // stay listed until the next update. Of five entries with one dead and two in a sequence, this
    // returns 2.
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

}  // namespace platform
