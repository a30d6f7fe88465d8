#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Shape.h"

namespace platform {

// A uniform grid over the floor (x and z; the game's levels are flat), hashed into buckets:
// each placed entry is listed in the cells its bounds cover, and a query visits the cells of
// its own bounds. An entry that does not move costs nothing; one that moves costs only when it
// crosses into other cells; a query costs what lies near it. An entry much larger than a cell
// (a floor-sized volume) is kept aside and offered to every query. No heap work once the
// buckets have grown.
class BroadPhase {
  public:
    static constexpr float kCellSize = 2.f;

    BroadPhase();

    // Puts `entry` in the cells of `bounds`, moving it if it was placed elsewhere.
    void place(std::uint32_t entry, const Bounds& bounds);
    void remove(std::uint32_t entry);
    bool placed(std::uint32_t entry) const { return entry < slots_.size() && slots_[entry].placed; }

    // Calls `fn(entry)` once for every placed entry whose cells meet those of `bounds`: the
    // caller still tests the bounds themselves.
    template <class Fn>
    void query(const Bounds& bounds, Fn fn);

  private:
    // Entries covering more cells than this are kept aside (see the class comment).
    static constexpr long kMostCells = 64;
    static constexpr float kFarthest = 1e6f;  // cells beyond a thousand kilometres are not hashed

    struct Span {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells, inclusive
        bool large = false;
    };
    // The entries listed in one bucket. The first few lie in the bucket itself, so a query
    // reads a short list with the bucket; a longer one moves to the heap (keeping its order) and
    // back when it shrinks, its capacity kept.
    class alignas(64) Bucket {
      public:
        const std::uint32_t* begin() const { return size_ > kInPlace ? spill_.data() : inPlace_; }
        const std::uint32_t* end() const { return begin() + size_; }
        void push(std::uint32_t entry);
        void drop(std::uint32_t entry);  // the last one takes its place

      private:
        static constexpr std::uint32_t kInPlace = 9;
        std::uint32_t size_ = 0;
        std::uint32_t inPlace_[kInPlace] = {};
        std::vector<std::uint32_t> spill_;  // the list while longer than kInPlace
    };
    struct Slot {
        Span span;
        bool placed = false;
        std::uint32_t seen = 0;  // the last query that offered it
    };
    static int cellOf(float v);
    static Span spanOf(const Bounds& b);
    Bucket& bucket(int x, int z) {
        const auto h = (std::uint32_t(x) * 0x9E3779B1u) ^ (std::uint32_t(z) * 0x85EBCA77u);
        return buckets_[(h ^ (h >> 15)) & (buckets_.size() - 1)];
    }
    void add(std::uint32_t entry, const Span& span);
    void take(std::uint32_t entry, const Span& span);
    void grow();
    std::uint32_t nextStamp();

    std::vector<Slot> slots_;  // by entry
    std::vector<Bucket> buckets_;
    std::vector<std::uint32_t> large_;
    std::size_t cellsListed_ = 0;
    std::uint32_t stamp_ = 0;
};

// floor(v / kCellSize) for the values spanOf lets through (well inside int): std::floor is a
// call on the machines we build for without SSE 4.1, and this is exact.
inline int BroadPhase::cellOf(float v) {
    const float c = v * (1.f / kCellSize);  // a power of two: exact
    const int i = static_cast<int>(c);
    return c < static_cast<float>(i) ? i - 1 : i;
}

inline BroadPhase::Span BroadPhase::spanOf(const Bounds& b) {
    Span s;
    const float lo[2] = {b.min.x, b.min.z}, hi[2] = {b.max.x, b.max.z};
    for (int i = 0; i < 2; ++i)
        if (!(lo[i] > -kFarthest && hi[i] < kFarthest && lo[i] <= hi[i])) {
            s.large = true;  // unbounded, not a number, or empty: only the caller's test decides
            return s;
        }
    s.x0 = cellOf(b.min.x);
    s.z0 = cellOf(b.min.z);
    s.x1 = cellOf(b.max.x);
    s.z1 = cellOf(b.max.z);
    s.large = long(s.x1 - s.x0 + 1) * long(s.z1 - s.z0 + 1) > kMostCells;
    return s;
}

template <class Fn>
void BroadPhase::query(const Bounds& bounds, Fn fn) {
    const std::uint32_t stamp = nextStamp();
    auto offer = [&](std::uint32_t e) {
        if (slots_[e].seen == stamp) return;
        slots_[e].seen = stamp;
        fn(e);
    };
    for (std::uint32_t e : large_) offer(e);
    const Span s = spanOf(bounds);
    if (s.large) {
        // As large as the grid: every placed entry is a candidate.
        for (std::uint32_t e = 0; e < slots_.size(); ++e)
            if (slots_[e].placed) offer(e);
        return;
    }
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z)
            for (std::uint32_t e : bucket(x, z)) offer(e);
}

}  // namespace platform
