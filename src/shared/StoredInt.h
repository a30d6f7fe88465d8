#pragma once

#include <string>
#include <vector>

namespace shared {

// What a read of a saved integer can give: a hand-edited save holding a number beyond it reads
// as the nearest bound, so the game's sums and differences of saved numbers and level-file
// numbers stay inside int.
struct StoredRange {
    int lowest;
    int highest;
    int clamp(int v) const { return v < lowest ? lowest : v > highest ? highest : v; }
};
// Level numbers, what has been bought, counts: far beyond any real game.
inline constexpr StoredRange kCountRange{-1'000'000, 1'000'000};
// Coins and coins paid.
inline constexpr StoredRange kAmountRange{-1'000'000'000, 1'000'000'000};

// An integer that lives only in the preference store, under a fixed key: reading a missing
// key stores the default and saves at once, so every key exists after its first read;
// writing stores without forcing a save (the store commits at the end of the frame).
class StoredInt {
  public:
    constexpr StoredInt(const char* key, int defaultValue, StoredRange range)
        : key_(key), default_(defaultValue), range_(range) {}

    int get() const;
    void set(int value) const;

    operator int() const { return get(); }
    const StoredInt& operator=(int value) const {
        set(value);
        return *this;
    }

    const char* key() const { return key_; }

  private:
    const char* key_;
    int default_;
    StoredRange range_;
};

// A list of integers kept one key per slot, the slot number appended to the prefix
// ("table" and slot 3 give "table3"). Reading refills the list `scratch()` gives (the
// caller's shared list) and hands back that same object, so the result is only valid until
// the next list read. Writing stores the given list's own entries, however many slots the
// property has. The slot count and the list are asked for at every pass: they belong to the
// current run.
class StoredIntList {
  public:
    constexpr StoredIntList(const char* prefix, int (*slotCount)(), std::vector<int>& (*scratch)(),
                            StoredRange range)
        : prefix_(prefix), slotCount_(slotCount), scratch_(scratch), range_(range) {}

    std::vector<int>& get() const;
    void set(const std::vector<int>& values) const;

    operator std::vector<int>&() const { return get(); }
    const StoredIntList& operator=(const std::vector<int>& values) const {
        set(values);
        return *this;
    }

    std::string keyOf(int slot) const { return prefix_ + std::to_string(slot); }

  private:
    const char* prefix_;
    int (*slotCount_)();
    std::vector<int>& (*scratch_)();
    StoredRange range_;
};

}  // namespace shared
