#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Object.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Ease.h"
#include "platform/tween/SlotPool.h"
#include "platform/tween/SmallFunction.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class Transform;

// The tween service, advanced once per frame on scaled time (the runtime calls update with
// the frame's scaled delta, after the delayed calls; a time scale of 0 freezes every tween).
//
// Timing. A tween made outside update() first moves on the next update(dt): that update
// reads its start value (the target's current pose for transform tweens), adds dt to its
// clock and applies the eased value at once, so a 0.3 s tween made in a frame's update has
// advanced dt by the end of that frame. A tween made inside a tween callback (a completion
// starting the next step) waits for the following update. A tween of duration 0 applies its
// end value and completes on its first update. On the update where its clock reaches the
// duration the tween sets the exact end value, runs onUpdate, reads inactive, and then runs
// onComplete.
//
// Targets are held by id: a tween whose target (or linked object) has been destroyed is
// dropped silently on the next update, with no callback. Several tweens on the same target
// all apply, in the order they were made; the last one wins.
//
// Memory. reserve() sizes pools of fixed-size slots, and the running game then makes tweens
// without allocating: callbacks are SmallFunctions, which keep captures of up to
// SmallFunction::kInlineSize bytes inline. What may allocate: a capture larger than that, a
// path of more than CatmullRomPath::kInlinePoints points, a sequence of more than
// kSequenceEntries entries, and growing a pool past its reserve (one log line per growth).
class Tweens {
  public:
    static constexpr int kSequenceEntries = 16;

    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The service of the current runtime (rt()), or null when no runtime is alive.
    static Tweens* current();

    // Room for this many tweens and sequences running at once.
    void reserve(int tweens, int sequences);
    void update(double dt);

    // Position in world space / local to the parent.
    TweenHandle move(Transform& target, const glm::vec3& worldTo, float duration);
    TweenHandle moveLocal(Transform& target, const glm::vec3& to, float duration);
    // Local rotation by the shortest way.
    TweenHandle rotateLocal(Transform& target, const glm::quat& to, float duration);
    TweenHandle rotateLocalEuler(Transform& target, const glm::vec3& degrees, float duration);
    // Turns the world rotation, by the shortest way, to face `worldPoint` (forward towards it,
    // up as close to `up` as possible), as seen from where the target stands at the start.
    TweenHandle lookAt(Transform& target, const glm::vec3& worldPoint, float duration,
                       const glm::vec3& up = {0, 1, 0});
    // Local scale, uniform or per axis.
    TweenHandle scale(Transform& target, float to, float duration);
    TweenHandle scale(Transform& target, const glm::vec3& to, float duration);
    // World position along a Catmull-Rom curve through `points` (the first is where the target
    // is put on its first update) at constant speed: the ease shapes the distance travelled,
    // clamped to the ends. `resolution` is the number of samples per segment.
    TweenHandle path(Transform& target, std::span<const glm::vec3> points, float duration,
                     int resolution = 10);
    TweenHandle path(Transform& target, std::initializer_list<glm::vec3> points, float duration,
                     int resolution = 10);
    // A value from `from` to `to`, handed to `setter` on every update. An empty setter and
    // equal ends make a timer.
    TweenHandle value(float from, float to, float duration, SmallFunction<void(float)> setter);
    TweenHandle value(const glm::vec3& from, const glm::vec3& to, float duration,
                      SmallFunction<void(const glm::vec3&)> setter);

    SequenceHandle sequence();

    // Tweens and sequences running or waiting to start (stopped ones leave on the next update).
    std::size_t runningTweens() const;
    std::size_t runningSequences() const;
    // Checks the slot pools against the running lists; throws std::logic_error naming the
    // first difference (run after every update when the build validates).
    void validate() const;
    std::size_t tweenCapacity() const { return tweens_.capacity(); }
    std::size_t sequenceCapacity() const { return sequences_.capacity(); }

  private:
    friend class TweenHandle;
    friend class SequenceHandle;

    enum class Kind : std::uint8_t {
        Move,
        MoveLocal,
        RotateLocal,
        LookAt,
        Scale,
        Path,
        Float,
        Vec3
    };
    enum class State : std::uint8_t { Free, Live, Dead };

    struct Slot {
        std::uint32_t generation = 1;
        State state = State::Free;
        Kind kind = Kind::Float;
        Ease ease = Ease::Default;
        bool started = false;
        bool inSequence = false;
        ObjectId target;
        ObjectId link;
        glm::vec3 from{0.f};
        glm::vec3 to{0.f};
        glm::vec3 up{0.f, 1.f, 0.f};
        glm::quat fromRotation{1.f, 0.f, 0.f, 0.f};
        glm::quat toRotation{1.f, 0.f, 0.f, 0.f};
        float duration = 0;
        float delay = 0;
        double elapsed = 0;
        std::uint32_t path = 0;
        SmallFunction<void()> onUpdate;
        SmallFunction<void()> onComplete;
        SmallFunction<void(float)> setFloat;
        SmallFunction<void(const glm::vec3&)> setVec3;
    };

    struct Entry {
        double at = 0;
        bool isTween = false;
        bool done = false;
        std::uint32_t tween = 0;
        std::uint32_t generation = 0;
        SmallFunction<void()> callback;
    };

    struct SequenceSlot {
        SequenceSlot() { entries.reserve(kSequenceEntries); }
        std::uint32_t generation = 1;
        State state = State::Free;
        bool started = false;
        ObjectId link;
        double elapsed = 0;
        double duration = 0;
        double lastStart = 0;
        std::vector<Entry> entries;
        SmallFunction<void()> onComplete;
    };

    TweenHandle make(Kind kind, ObjectId target, float duration);
    Slot* live(const TweenHandle& h);
    SequenceSlot* live(const SequenceHandle& h);
    // Moves the tween's clock to `elapsed` and applies it; may run its callbacks.
    void step(Slot& s, double elapsed);
    void start(Slot& s, Transform* t);
    void apply(Slot& s, Transform* t, float eased);
    void kill(Slot& s);
    void releaseTween(std::uint32_t index);
    void stepSequence(SequenceSlot& q, double dt);
    void killSequence(SequenceSlot& q);
    void releaseSequence(std::uint32_t index);
    void addEntry(SequenceSlot& q, Entry entry, double end);
    void logGrowth(const char* what, std::size_t capacity);
    void logLine(const std::string& line);

    std::uint32_t serial_;
    SlotPool<Slot> tweens_;
    SlotPool<SequenceSlot> sequences_;
    SlotPool<CatmullRomPath> paths_;
    std::vector<std::uint32_t> running_;
    std::vector<std::uint32_t> runningSequences_;
};

}  // namespace platform
