#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace shared {

// An ordered list of no-argument callbacks: adding appends, running calls each entry once in
// the order added; an entry added during a run is first called by the next run. Entries are
// never removed. A callback that throws ends that run: the entries after it are skipped, the
// failure is logged, and the run reports false.
class ApplicationVoidCallback {
  public:
    using Callback = std::function<void()>;

    ApplicationVoidCallback& operator+=(Callback callback) {
        entries_.push_back(std::move(callback));
        return *this;
    }
    bool run() const;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

  private:
    std::vector<Callback> entries_;
};

}  // namespace shared
