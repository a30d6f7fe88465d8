#pragma once

#include <cstddef>
#include <vector>

#include "shared/StoredInt.h"

namespace zones {

// One slot of a persisted list (tables, juicers); 0 for a slot the list does not have.
inline int slotOf(const shared::StoredIntList& list, int slot) {
    const std::vector<int>& values = list.get();
    const auto index = static_cast<std::size_t>(slot);
    return slot >= 0 && index < values.size() ? values[index] : 0;
}

// Writes one slot back through the whole list, as every slot update does.
inline void setSlot(const shared::StoredIntList& list, int slot, int value) {
    std::vector<int>& values = list.get();
    const auto index = static_cast<std::size_t>(slot);
    if (slot < 0 || index >= values.size()) return;
    values[index] = value;
    list.set(values);
}

}  // namespace zones
