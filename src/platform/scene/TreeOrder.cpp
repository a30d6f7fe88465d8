#include "platform/scene/TreeOrder.h"

#include <limits>

namespace platform {
namespace {

constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
// Appending is the common case (new roots, new children at the end of the tree): a fixed step
// leaves room for billions of appends before anything is relabelled.
constexpr std::uint64_t kAppendStep = std::uint64_t(1) << 32;

}  // namespace

TreeOrder::TreeOrder() : nodes_(1) {}

std::uint64_t TreeOrder::labelBefore(Node node) const {
    const Node p = nodes_[node].prev;
    return p == kNone ? 0 : nodes_[p].label;
}

std::uint64_t TreeOrder::labelAfter(Node node) const {
    const Node n = nodes_[node].next;
    return n == kNone ? kTop : nodes_[n].label;
}

TreeOrder::Node TreeOrder::insertAfter(Node at, Component* component) {
    Node node;
    if (!free_.empty()) {
        node = free_.back();
        free_.pop_back();
    } else {
        node = static_cast<Node>(nodes_.size());
        nodes_.emplace_back();
    }
    const Node after = nodes_[at].next;
    nodes_[node] = Entry{component, 0, at, after};
    nodes_[at].next = node;
    nodes_[after].prev = node;
    for (;;) {
        const std::uint64_t low = labelBefore(node), high = labelAfter(node);
        if (high - low >= 2) {
            nodes_[node].label = after == kNone && high - low > 2 * kAppendStep
                                     ? low + kAppendStep
                                     : low + (high - low) / 2;
            return node;
        }
        relabelAround(node);
        if (labelBefore(node) < nodes_[node].label && nodes_[node].label < labelAfter(node))
            return node;
    }
}

void TreeOrder::remove(Node node) {
    Entry& e = nodes_[node];
    nodes_[e.prev].next = e.next;
    nodes_[e.next].prev = e.prev;
    e = Entry{};
    free_.push_back(node);
}

// Widens a window of nodes around `node`, doubling it each round, until the labels around the
// window leave more room per node than it has nodes, then spreads its labels evenly. Each
// relabelling leaves room for many inserts at any spot of the window before the next one.
void TreeOrder::relabelAround(Node node) {
    Node lo = node, hi = node;
    std::uint64_t count = 1;
    for (;;) {
        for (const std::uint64_t target = count * 2; count < target;) {
            const bool more = nodes_[hi].next != kNone || nodes_[lo].prev != kNone;
            if (!more) break;
            if (nodes_[hi].next != kNone) {
                hi = nodes_[hi].next;
                ++count;
            }
            if (count < target && nodes_[lo].prev != kNone) {
                lo = nodes_[lo].prev;
                ++count;
            }
        }
        const std::uint64_t low = labelBefore(lo), high = labelAfter(hi);
        const std::uint64_t gap = (high - low) / (count + 1);
        const bool whole = nodes_[lo].prev == kNone && nodes_[hi].next == kNone;
        if (gap > count || whole) {
            std::uint64_t label = low;
            for (Node n = lo;; n = nodes_[n].next) {
                label += gap;
                nodes_[n].label = label;
                if (n == hi) return;
            }
        }
    }
}

}  // namespace platform
