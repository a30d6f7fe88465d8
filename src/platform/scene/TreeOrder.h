#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Component;

// The scene's components in tree order, as a linked list whose nodes carry order labels: a pass
// walks it front to back, and the smaller label comes first in the tree. Inserting or removing
// a node costs O(1) (now and then a few neighbours are relabelled to make room), so moving a
// subtree costs in proportion to the subtree, whatever the size of the scene.
class TreeOrder {
  public:
    using Node = std::uint32_t;
    static constexpr Node kNone = 0;

    TreeOrder();

    // A new node for `component` right after `at` (kNone: at the front).
    Node insertAfter(Node at, Component* component);
    void remove(Node node);

    Node first() const { return nodes_[kNone].next; }
    Node next(Node node) const { return nodes_[node].next; }
    Component* component(Node node) const { return nodes_[node].component; }
    // A node kept in the list while a walk may be on it, with no component any more.
    void clearComponent(Node node) { nodes_[node].component = nullptr; }
    std::uint64_t label(Node node) const { return nodes_[node].label; }

  private:
    struct Entry {
        Component* component = nullptr;
        std::uint64_t label = 0;
        Node prev = kNone, next = kNone;
    };
    std::uint64_t labelBefore(Node node) const;  // of the neighbour before, 0 at the front
    std::uint64_t labelAfter(Node node) const;   // of the neighbour after, max at the back
    void relabelAround(Node node);

    std::vector<Entry> nodes_;  // [kNone] is the list's head and tail
    std::vector<Node> free_;
};

}  // namespace platform
