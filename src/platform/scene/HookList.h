#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/TreeOrder.h"

namespace platform {

// The live components that override a frame hook, sorted by their tree-order labels, so a
// pass visits those and nothing else (it skips the ones without its own hook). One list for
// all passes keeps a tree change to one insert and one erase per component. Labels keep their
// order when the tree order relabels, so the list stays sorted; it is searched with the labels
// of the moment.
//
// While a pass walks the list it may still change: an entry placed before the cursor or taken
// out from before it moves the cursor with it, so the pass neither visits an entry twice nor
// skips one, and an entry placed ahead of the cursor is visited in the same pass, as a walk
// of the tree order itself would visit it.
class HookList {
  public:
    // The component must be linked into `order`.
    void insert(const TreeOrder& order, Component* component);
    void erase(const TreeOrder& order, Component* component);

    const std::vector<Component*>& entries() const { return entries_; }

    // Calls `fn(component)` for each entry in order, following changes made meanwhile as above.
    template <class Fn>
    void walk(Fn fn);

  private:
    std::size_t lowerBound(const TreeOrder& order, std::uint64_t label) const;

    std::vector<Component*> entries_;
    bool walking_ = false;
    std::size_t cursor_ = 0;  // the entry being visited while walking
};

template <class Fn>
void HookList::walk(Fn fn) {
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) fn(*entries_[cursor_]);
    walking_ = false;
}

}  // namespace platform
