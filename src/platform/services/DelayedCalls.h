#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Object.h"

namespace platform {

// Calls scheduled on scaled time. Due calls run in the order of their due time, then of
// scheduling; a call scheduled while others run waits for the next update even when due.
class DelayedCalls {
  public:
    void schedule(ObjectId owner, std::function<void()> call, double seconds);
    void cancel(ObjectId owner);
    // Sets the clock at the start of a frame, so calls scheduled during the frame count their
    // delay from the frame's time rather than the previous frame's.
    void setClock(double now) { now_ = now; }
    // Advances the clock to `now` (scaled seconds since start) and runs what is due.
    void update(double now);
    double now() const { return now_; }
    std::size_t pending() const { return calls_.size(); }

  private:
    struct Call {
        double due;
        std::uint64_t order;
        ObjectId owner;
        std::function<void()> fn;
    };
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
};

}  // namespace platform
