#include "platform/physics/BroadPhase.h"

#include <algorithm>

namespace platform {

BroadPhase::BroadPhase() : buckets_(1024) {}

void BroadPhase::place(std::uint32_t entry, const Bounds& bounds) {
    if (entry >= slots_.size()) slots_.resize(entry + 1);
    Slot& slot = slots_[entry];
    const Span s = spanOf(bounds);
    if (slot.placed) {
        const Span& was = slot.span;
        if (was.large == s.large &&
            (s.large || (was.x0 == s.x0 && was.z0 == s.z0 && was.x1 == s.x1 && was.z1 == s.z1)))
            return;
        take(entry, was);
    }
    slot.placed = true;
    slot.span = s;
    add(entry, s);
}

void BroadPhase::remove(std::uint32_t entry) {
    if (!placed(entry)) return;
    take(entry, slots_[entry].span);
    slots_[entry].placed = false;
}

void BroadPhase::add(std::uint32_t entry, const Span& s) {
    if (s.large) {
        large_.push_back(entry);
        return;
    }
    cellsListed_ += std::size_t(s.x1 - s.x0 + 1) * std::size_t(s.z1 - s.z0 + 1);
    if (cellsListed_ > buckets_.size())
        grow();  // also lists this entry
    else
        for (int x = s.x0; x <= s.x1; ++x)
            for (int z = s.z0; z <= s.z1; ++z) bucket(x, z).push_back(entry);
}

void BroadPhase::take(std::uint32_t entry, const Span& s) {
    auto drop = [entry](std::vector<std::uint32_t>& list) {
        auto it = std::find(list.begin(), list.end(), entry);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (s.large) {
        drop(large_);
        return;
    }
    cellsListed_ -= std::size_t(s.x1 - s.x0 + 1) * std::size_t(s.z1 - s.z0 + 1);
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z) drop(bucket(x, z));
}

// More buckets, every placed entry listed again: about one listed cell per bucket keeps
// the buckets short.
void BroadPhase::grow() {
    std::size_t size = buckets_.size();
    while (size < cellsListed_) size *= 2;
    buckets_.assign(size, {});
    for (std::uint32_t e = 0; e < slots_.size(); ++e) {
        const Slot& slot = slots_[e];
        if (!slot.placed || slot.span.large) continue;
        for (int x = slot.span.x0; x <= slot.span.x1; ++x)
            for (int z = slot.span.z0; z <= slot.span.z1; ++z) bucket(x, z).push_back(e);
    }
}

std::uint32_t BroadPhase::nextStamp() {
    if (++stamp_ == 0) {  // wrapped: no entry may look already offered
        for (Slot& s : slots_) s.seen = 0;
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace platform
