#include "platform/scene/HookList.h"

#include <algorithm>

namespace platform {

std::size_t HookList::lowerBound(const TreeOrder& order, std::uint64_t label) const {
    auto it = std::lower_bound(
        entries_.begin(), entries_.end(), label,
        [&](const Component* c, std::uint64_t l) { return order.label(c->orderNode_) < l; });
    return static_cast<std::size_t>(it - entries_.begin());
}

void HookList::insert(const TreeOrder& order, Component* component) {
    const std::size_t at = lowerBound(order, order.label(component->orderNode_));
    if (at < entries_.size() && entries_[at] == component) return;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), component);
    if (walking_ && at <= cursor_) ++cursor_;
}

void HookList::erase(const TreeOrder& order, Component* component) {
    const std::size_t at = lowerBound(order, order.label(component->orderNode_));
    if (at == entries_.size() || entries_[at] != component) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Unsigned wrap-around is intended: erasing entry 0 under the cursor at 0 makes the next
    // step of the walk land on the new entry 0.
    if (walking_ && at <= cursor_) --cursor_;
}

}  // namespace platform
