#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Fixed-size slots in chunks that never move, so a slot stays put while its callbacks run
// even if the pool grows meanwhile. Taking and returning slots does not allocate; only
// growing does (a new chunk, and room in the free list).
template <class T>
class SlotPool {
  public:
    static constexpr std::uint32_t kChunkSize = 256;

    // Makes room for `count` slots in total; never shrinks.
    void reserve(std::size_t count) {
        while (capacity() < count) addChunk();
    }
    bool full() const { return free_.empty(); }
    // Adds one chunk of slots.
    void grow() { addChunk(); }
    // A free slot's index; grows first when full (callers log that).
    std::uint32_t acquire() {
        if (free_.empty()) addChunk();
        const std::uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    void release(std::uint32_t index) { free_.push_back(index); }

    T& operator[](std::uint32_t index) { return chunks_[index / kChunkSize][index % kChunkSize]; }
    const T& operator[](std::uint32_t index) const {
        return chunks_[index / kChunkSize][index % kChunkSize];
    }
    std::size_t capacity() const { return chunks_.size() * kChunkSize; }
    const std::vector<std::uint32_t>& freeSlots() const { return free_; }

  private:
    void addChunk() {
        const auto first = static_cast<std::uint32_t>(capacity());
        chunks_.push_back(std::make_unique<T[]>(kChunkSize));
        free_.reserve(capacity());
        // Lowest index on top, so slots are handed out in order.
        for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(first + i);
    }

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::vector<std::uint32_t> free_;
};

}  // namespace platform
