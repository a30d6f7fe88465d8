// Sequences: timelines of tweens and callbacks, stepped on their own clock.
#include <algorithm>

#include "platform/services/Time.h"
#include "platform/tween/Tweens.h"

namespace platform {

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

}  // namespace platform
