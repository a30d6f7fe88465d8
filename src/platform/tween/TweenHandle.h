#pragma once

#include <cstdint>

#include "platform/tween/Ease.h"
#include "platform/tween/SmallFunction.h"

namespace platform {

class Object;
class Tweens;

// A small copyable name for one tween: the tween service it came from, a slot and the slot's
// generation. Once the tween completes or is stopped the name reads inactive and every call
// on it does nothing, so a component may keep a handle for as long as it likes. The setters
// return the handle, for chaining right after the tween is made.
class TweenHandle {
  public:
    TweenHandle() = default;

    // Running or waiting to start: not yet completed, stopped or dropped with its target.
    bool active() const;
    // Freezes the tween where it stands. It never resumes and never completes. Safe from
    // inside its own callbacks; does nothing on an inactive handle.
    void stop() const;

    TweenHandle& ease(Ease ease);
    // Seconds of scaled time before the tween starts (its start value is read then). Set it
    // before the tween's first update.
    TweenHandle& delay(float seconds);
    // Runs once, after the end value is set. The tween already reads inactive.
    TweenHandle& onComplete(SmallFunction<void()> callback);
    // Runs after every update that applied a value, including the last. May set the tween's
    // onUpdate anew from inside itself; the new one runs from the next update.
    TweenHandle& onUpdate(SmallFunction<void()> callback);
    // The tween stops silently once `object` is destroyed (use it for value tweens whose
    // setter or callbacks reach into a component).
    TweenHandle& linkTo(const Object& object);

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

  private:
    friend class Tweens;
    friend class SequenceHandle;
    TweenHandle(std::uint32_t service, std::uint32_t index, std::uint32_t generation)
        : service_(service), index_(index), generation_(generation) {}
    Tweens* owner() const;

    std::uint32_t service_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks (made with Tweens::sequence()). Build it before its first
// update; it then runs on its own clock: each tween starts at its place on the timeline (and
// reads its start value then), each callback runs when the clock passes its time, and the
// sequence completes when everything in it has finished. A tween in a sequence keeps its own
// ease, delay and callbacks; stopping the sequence stops them all without completing any.
class SequenceHandle {
  public:
    SequenceHandle() = default;

    bool active() const;
    void stop() const;

    // After everything on the timeline so far.
    SequenceHandle& append(TweenHandle tween);
    // At the same time as the last tween appended, joined or inserted.
    SequenceHandle& join(TweenHandle tween);
    // At `seconds` from the start of the sequence.
    SequenceHandle& insert(float seconds, TweenHandle tween);
    // Lengthens the timeline by `seconds` of nothing.
    SequenceHandle& appendInterval(float seconds);
    // At the current end of the timeline.
    SequenceHandle& appendCallback(SmallFunction<void()> callback);
    SequenceHandle& insertCallback(float seconds, SmallFunction<void()> callback);
    SequenceHandle& onComplete(SmallFunction<void()> callback);
    SequenceHandle& linkTo(const Object& object);

    // Length of the timeline built so far, in seconds.
    float duration() const;

    friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;

  private:
    friend class Tweens;
    SequenceHandle(std::uint32_t service, std::uint32_t index, std::uint32_t generation)
        : service_(service), index_(index), generation_(generation) {}
    Tweens* owner() const;

    std::uint32_t service_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace platform
