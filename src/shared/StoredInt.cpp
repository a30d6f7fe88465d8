/*
 * Saved integers go through the current runtime's preference store; single values and list slots
 * share one read path that creates missing keys.
 */
#include "shared/StoredInt.h"

#include "platform/Runtime.h"

namespace shared {
namespace {

int readOrCreate(const std::string& key, int defaultValue, StoredRange range) {
    platform::PrefsStore& prefs = platform::rt().prefs();
    if (!prefs.hasKey(key)) {
        prefs.setInt(key, defaultValue);
        prefs.save();
    }
    // Only the result is clamped: under kCountRange a stored 2000000 reads as 1000000 and stays
    // 2000000 in the store.
    return range.clamp(prefs.getInt(key, defaultValue));
}

}  // namespace

int StoredInt::get() const {
    return readOrCreate(key_, default_, range_);
}

void StoredInt::set(int value) const {
    platform::rt().prefs().setInt(key_, value);
}

std::vector<int>& StoredIntList::get() const {
    std::vector<int>& list = scratch_();
    list.clear();
    const int slots = slotCount_();
    for (int i = 0; i < slots; ++i) list.push_back(readOrCreate(keyOf(i), 0, range_));
    return list;
}

void StoredIntList::set(const std::vector<int>& values) const {
    platform::PrefsStore& prefs = platform::rt().prefs();
    // Slots past the end of `values` keep their stored numbers; an empty list writes nothing.
    for (std::size_t i = 0; i < values.size(); ++i)
        prefs.setInt(keyOf(static_cast<int>(i)), values[i]);
}

}  // namespace shared
