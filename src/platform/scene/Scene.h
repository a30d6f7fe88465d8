#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

// The live tree: owns the root objects, runs the lifecycle of their components and carries out
// destroys. Every pass visits objects in tree order (pre-order, child order).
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
    GameObject* findWithTag(std::string_view tag) const;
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

    // Every live component in tree order; rebuilt only after the tree changes.
    const std::vector<ObjectId>& componentOrder();
    std::uint64_t version() const { return version_; }
    std::size_t objectCount() const;

    // Called by GameObject and Component when the tree or a state changes.
    void treeChanged() { ++version_; }
    void activationChanged(GameObject& object, bool wasActive);
    void enabledChanged(Component& component);
    void componentAdded(Component& component);
    std::unique_ptr<GameObject> extract(GameObject& object);
    void appendRoot(std::unique_ptr<GameObject> root) { roots_.push_back(std::move(root)); }

  private:
    template <class Hook>
    void runPass(Hook hook);
    void wake(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<ObjectId> pendingStarts_;
    std::vector<ObjectId> pendingDestroys_;
    std::vector<ObjectId> pendingComponentDestroys_;
    struct Delayed {
        double due;
        ObjectId object;
    };
    std::vector<Delayed> delayedDestroys_;
    std::vector<ObjectId> order_;
    std::vector<ObjectId> scratch_;
    std::uint64_t version_ = 1;
    std::uint64_t orderVersion_ = 0;
    double now_ = 0;
};

}  // namespace platform
