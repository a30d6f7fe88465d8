/*
 * Keeps the bucket lists in step with the span saved in each entry's slot. Placing an entry takes
 * it out of the cells of its old span and lists it in those of the new one, so the saved span must
 * match what is listed. The running count of listed cells decides when the buckets are doubled and
 * filled again from the slots.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>

namespace platform {

// The bucket count must stay a power of two, as bucket() masks the hash with size - 1; grow() only
// doubles it.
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
    // The slot is filled before add(), since grow() lists entries from their slots and would
    // otherwise miss this one.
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
            for (int z = s.z0; z <= s.z1; ++z) bucket(x, z).push(entry);
}

void BroadPhase::take(std::uint32_t entry, const Span& s) {
    if (s.large) {
        auto it = std::find(large_.begin(), large_.end(), entry);
        if (it == large_.end()) return;
        *it = large_.back();
        large_.pop_back();
        return;
    }
    cellsListed_ -= std::size_t(s.x1 - s.x0 + 1) * std::size_t(s.z1 - s.z0 + 1);
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z) bucket(x, z).drop(entry);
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
            for (int z = slot.span.z0; z <= slot.span.z1; ++z) bucket(x, z).push(e);
    }
}

void BroadPhase::Bucket::push(std::uint32_t entry) {
    if (size_ < kInPlace) {
        inPlace_[size_++] = entry;
        return;
    }
    if (size_ == kInPlace) spill_.assign(inPlace_, inPlace_ + kInPlace);
    spill_.push_back(entry);
    ++size_;
}

// Cells that share a bucket list the same entry there once per cell; each call removes one copy,
// matching one push.
void BroadPhase::Bucket::drop(std::uint32_t entry) {
    std::uint32_t* list = size_ > kInPlace ? spill_.data() : inPlace_;
    std::uint32_t* it = std::find(list, list + size_, entry);
    if (it == list + size_) return;
    *it = list[--size_];
    if (size_ > kInPlace) {
        spill_.pop_back();
    } else if (size_ == kInPlace) {
        // Going from ten entries to nine, spill_ still holds ten; only its first nine are the
        // list.
        std::copy(spill_.begin(), spill_.begin() + kInPlace, inPlace_);
        spill_.clear();
    }
}

std::uint32_t BroadPhase::nextStamp() {
    if (++stamp_ == 0) {  // wrapped: no entry may look already offered
        for (Slot& s : slots_) s.seen = 0;
        // Zero is skipped because it marks a slot that no query has offered.
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace platform
