// Checks of the scene's own indexes, run after every pass when the build validates.
#include <stdexcept>
#include <string>

#include "platform/Validation.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// A null `c` drops the place from the message. Since this never returns, validate() can use `c`
// right after its null check.
[[noreturn]] void fail(const std::string& what, const Component* c) {
    throw std::logic_error("scene index: " + what +
                           (c ? " at " + c->gameObject().path() + " " + c->typeName() : ""));
}

// Also checks each object's count of the colliders in its subtree; returns that count.
std::uint32_t collect(const GameObject& o, std::vector<const Component*>& out) {
    std::uint32_t colliders = 0;
    for (const auto& c : o.components()) {
        out.push_back(c.get());
        colliders += c->physicsRole() == Component::PhysicsRole::Collider;
    }
    // An object's own components go in before those of its children, the same order TreeOrder must
    // hold. A child's wrong count throws before its parent's is compared, so the message names the
    // deeper object.
    for (const auto& ch : o.children()) colliders += collect(*ch, out);
    if (colliders != o.collidersInTree())
        throw std::logic_error("scene index: the collider count of " + o.path() + " is " +
                               std::to_string(o.collidersInTree()) + ", not " +
                               std::to_string(colliders));
    return colliders;
}

// The components the last check walked, which spaces the next (validating builds only).
std::size_t lastValidatedSize = 0;

}  // namespace

// Filters the hooked components by one hook, keeping their order, so validate() can compare the
// result position by position.
std::vector<const Component*> Scene::hookList(Component::Hook hook) const {
    std::vector<const Component*> out;
    for (const Component* c : hooked_.entries()) {
        if (order_.component(c->orderNode_) != c) fail("the hook list names another node", c);
        if (c->overrides(hook)) out.push_back(c);
    }
    return out;
}

void Scene::validate() const {
    std::vector<const Component*> tree;
    for (const auto& r : roots_) collect(*r, tree);

    std::size_t at = 0;
    // Starting at 0 also makes a first label of 0 fail, since 0 is what insertAfter() takes as the
    // bound before the front.
    std::uint64_t last = 0;
    for (TreeOrder::Node n = order_.first(); n != TreeOrder::kNone; n = order_.next(n)) {
        const Component* c = order_.component(n);
        if (!c) fail("a node without a component outside a pass", nullptr);
        // The size test comes first, so `tree[at]` is not read past the end when the order holds
        // extra nodes.
        if (at == tree.size() || tree[at] != c) fail("tree order differs from a tree walk", c);
        if (c->orderNode_ != n) fail("a component names another node than its own", c);
        if (order_.label(n) <= last) fail("order labels do not rise", c);
        last = order_.label(n);
        ++at;
    }
    // The loop fails before `at` can pass the end, so a difference here means `at` is smaller and
    // `tree[at]` is the first component left out.
    if (at != tree.size()) fail("a component of the tree is not in the tree order", tree[at]);
    lastValidatedSize = tree.size();

    for (int i = 0; i < Component::kHookCount; ++i) {
        const auto hook = Component::Hook(1u << i);
        const std::vector<const Component*> listed = hookList(hook);
        std::size_t k = 0;
        for (const Component* c : tree) {
            // A skipped component that is still listed does not advance `k`, so it shows up as a
            // mismatch at the next live one or as a leftover after the loop.
            if (!c->live_ || !c->overrides(hook) || c->gameObject().pendingDestroy()) continue;
            if (k == listed.size() || listed[k] != c)
                fail("hook list " + std::to_string(i) + " differs from the live components", c);
            ++k;
        }
        if (k != listed.size())
            fail("hook list " + std::to_string(i) + " holds a component that is not live",
                 listed[k]);
    }
}

void Scene::validateIfOn() const {
    if constexpr (kValidate) {
        // One count for every scene of the process: only validating builds have it.
        static std::uint64_t calls = 0;
        if (validationDue(calls, lastValidatedSize)) validate();
    }
}

}  // namespace platform
