#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/HookList.h"
#include "platform/scene/TreeOrder.h"

namespace platform {

// The live tree: owns the root objects, runs the lifecycle of their components and carries out
// destroys. Every pass visits objects in tree order (pre-order, child order), over the tree as
// it stood when the pass began: a component moved, added or destroyed during a pass does not
// change which components the rest of that pass visits (a destroyed one is skipped), and the
// order follows the change from the next pass on. A component that becomes active and enabled
// during a pass is visited by it if its place lies ahead. A tree change costs in proportion to
// the objects it moves, not to the size of the scene, and a pass costs what it calls: each
// keeps a list of the live components that override its hook.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of `original` (in the scene or a template). References inside the copied tree
    // point at the copies; references outside stay. Keeps the original's local pose under the
    // new parent. An active copy is awoken and enabled before this returns.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const glm::vec3& position,
                            const glm::quat& rotation, GameObject* parent = nullptr);
    // Takes a tree that belongs to no scene (a freshly loaded file) into the scene.
    GameObject& adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);

    // The object leaves the tree at the end of the current tick (or after `delaySeconds` of
    // scaled time); every Ref to it then reads empty.
    void destroy(GameObject& object, double delaySeconds = 0);
    void destroy(Component& component);
    // Leaves the tree at once, with onDisable / onDestroy.
    void destroyImmediate(GameObject& object);
    void keepAcrossLoads(GameObject& root);
    // Destroys at once every root not kept across loads (the start of a new scene).
    void unloadExceptKept();
    void clear();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // The object at a path of names from a root, joined by '/'.
    GameObject* find(std::string_view path) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (const auto& r : roots_)
            if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        visit([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (T* t : o.getComponents<T>()) out.push_back(t);
        });
        return out;
    }
    // Pre-order walk of every object.
    void visit(const std::function<void(GameObject&)>& fn) const;

    // Frame passes, called by the runtime's loop.
    void runPendingStarts();
    void fixedUpdatePass();
    void updatePass();
    void lateUpdatePass();
    void processDestroys();
    void processDelayedDestroys(double now);
    void setClock(double now) { now_ = now; }

    // Where a component of this scene stands in tree order: of two components the one with
    // the smaller key comes first. Keys change when the tree does; 0 for a component that is
    // not in the scene.
    std::uint64_t orderKey(const Component& component) const {
        return component.orderNode_ ? order_.label(component.orderNode_) : 0;
    }
    std::size_t objectCount() const;

    // The live components of the pass of `hook` in the order it visits them (for checks).
    std::vector<const Component*> hookList(Component::Hook hook) const;
    // Checks the tree order and the hook lists against a walk of the tree; throws
    // std::logic_error naming the first difference.
    void validate() const;

    // For a system that keeps its own index of some components (the physics): the objects
    // whose subtree changed since it last asked, each once, as `fn(object, moved, rebuilt)`.
    // Moved: the object's transform was set (its subtree moved with it). Rebuilt: the subtree
    // joined the scene or a new parent, or gained or lost a component. Destroyed objects are
    // left out.
    template <class Fn>
    void takeChanges(Fn fn);

  private:
    friend class GameObject;
    friend class Component;

    template <class Fn>
    void runPass(Component::Hook hook, Fn fn);
    void wake(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);

    // Tree plumbing for GameObject and Component.
    void activationChanged(GameObject& object, bool wasActive);
    void enabledChanged(Component& component);
    void componentAdded(Component& component);
    std::unique_ptr<GameObject> extract(GameObject& object);
    void appendRoot(std::unique_ptr<GameObject> root) { roots_.push_back(std::move(root)); }
    // `object`'s subtree took a new place in the tree (joined it or moved).
    void subtreePlaced(GameObject& object);
    void noteChange(GameObject& object, std::uint8_t change);

    // The tree order of components, kept in step with the tree; during a pass the changes
    // wait (see the class comment) and are made when it ends.
    void relink(GameObject& object);
    void linkComponent(Component& component);
    void unlink(Component& component);
    void unlinkSubtree(GameObject& object);
    TreeOrder::Node lastLinkedIn(const GameObject& object) const;
    TreeOrder::Node lastLinkedBefore(const GameObject& object) const;
    void endWalk();
    // Keeps the component in the hook lists exactly while it is linked and live and its object
    // is not waiting to be destroyed.
    void listHooks(Component& component);
    void unlistHooks(Component& component);
    void validateIfOn() const;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<ObjectId> pendingStarts_;
    std::vector<ObjectId> pendingDestroys_;
    std::vector<ObjectId> pendingComponentDestroys_;
    struct Delayed {
        double due;
        ObjectId object;
    };
    std::vector<Delayed> delayedDestroys_;
    TreeOrder order_;
    HookList hooked_;  // the live components with any frame hook
    bool walking_ = false;
    std::vector<ObjectId> waitingRelinks_;          // objects whose place changed during a pass
    std::vector<ObjectId> waitingLinks_;            // components added during a pass
    std::vector<TreeOrder::Node> waitingRemovals_;  // nodes of components gone during a pass
    std::vector<ObjectId> changes_, changesTaken_;
    std::size_t changesCompactAt_ = 0;
    double now_ = 0;
};

template <class Fn>
void Scene::takeChanges(Fn fn) {
    // Changes made while `fn` runs wait for the next call.
    changesTaken_.swap(changes_);
    for (ObjectId id : changesTaken_) {
        auto* o = ObjectTable::findAs<GameObject>(id);
        if (!o || o->scene_ != this) continue;
        const std::uint8_t change = o->changes_;
        o->changes_ = 0;
        fn(*o, (change & GameObject::kMoved) != 0, (change & GameObject::kRebuilt) != 0);
    }
    changesTaken_.clear();
}

}  // namespace platform
