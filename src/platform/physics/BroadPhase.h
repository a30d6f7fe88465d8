#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Shape.h"

namespace platform {

// Sort-and-sweep over axis-aligned bounds: finds the pairs between a few query entries
// (triggers, characters) and every entry, without testing all pairs. The order along the
// sweep axis is kept from step to step and repaired by insertion, which costs little while
// things move little; no heap work once the buffers have grown.
class BroadPhase {
  public:
    // Entries whose bounds are `empty()` never pair.
    static Bounds empty();

    // Sorts entries 0..bounds.size() by their lower bound on the sweep axis. `reset` starts
    // over (the entries changed): it picks the axis along which the bounds spread most.
    void sort(const std::vector<Bounds>& bounds, bool reset);

    // Calls `fn(query, other)` once for every entry `other` (other != query) whose bounds
    // overlap the bounds of a query entry (one with `isQuery(entry)` true). `sort` must have
    // run on the same bounds. The order of the calls is unspecified.
    template <class IsQuery, class Fn>
    void pairs(const std::vector<Bounds>& bounds, IsQuery isQuery, Fn fn);

  private:
    bool overlapOffAxis(const Bounds& a, const Bounds& b) const;

    int axis_ = 0;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> queries_;
};

template <class IsQuery, class Fn>
void BroadPhase::pairs(const std::vector<Bounds>& bounds, IsQuery isQuery, Fn fn) {
    const int ax = axis_;
    queries_.clear();
    for (std::uint32_t e : order_)
        if (isQuery(e)) queries_.push_back(e);
    // A pair overlapping on the axis has either the other's lower bound at or above the
    // query's (found from the query's side) or strictly below it (found from the other's side),
    // so every pair is reported exactly once.
    std::size_t from = 0;
    for (std::uint32_t q : queries_) {
        const Bounds& qb = bounds[q];
        while (from < order_.size() && bounds[order_[from]].min[ax] < qb.min[ax]) ++from;
        for (std::size_t j = from; j < order_.size(); ++j) {
            const std::uint32_t o = order_[j];
            if (bounds[o].min[ax] > qb.max[ax]) break;
            if (o != q && overlapOffAxis(qb, bounds[o])) fn(q, o);
        }
    }
    std::size_t first = 0;
    for (std::uint32_t o : order_) {
        const Bounds& ob = bounds[o];
        while (first < queries_.size() && bounds[queries_[first]].min[ax] <= ob.min[ax]) ++first;
        for (std::size_t k = first; k < queries_.size(); ++k) {
            const std::uint32_t q = queries_[k];
            if (bounds[q].min[ax] > ob.max[ax]) break;
            if (o != q && overlapOffAxis(bounds[q], ob)) fn(q, o);
        }
    }
}

}  // namespace platform
