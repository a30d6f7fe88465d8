/*
 * Keeps the waiting calls in an unsorted list; each update repeatedly picks the earliest due one,
 * removes it and runs it, until none is left.
 */
#include "platform/services/DelayedCalls.h"

#include <algorithm>

#include "platform/services/Time.h"

namespace platform {
void DelayedCalls::schedule(ObjectId owner, std::function<void()> call, double seconds) {
    calls_.push_back(Call{now_ + std::max(0.0, seconds), nextOrder_++, owner, std::move(call)});
}

void DelayedCalls::cancel(ObjectId owner) {
    std::erase_if(calls_, [owner](const Call& c) { return c.owner == owner; });
}

void DelayedCalls::update(double now) {
    now_ = now;
    // A callback that schedules with zero delay gets an order at or above this limit, so it cannot
    // keep the loop going.
    const std::uint64_t limit = nextOrder_;
    for (;;) {
        auto due = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->due > now_ + kDueSlack || it->order >= limit) continue;
            if (due == calls_.end() || it->due < due->due ||
                (it->due == due->due && it->order < due->order))
                due = it;
        }
        if (due == calls_.end()) return;
        // Moved out and erased before it runs, since the callback may schedule or cancel and so
        // invalidate the iterator.
        std::function<void()> fn = std::move(due->fn);
        calls_.erase(due);
        fn();
    }
}

}  // namespace platform
