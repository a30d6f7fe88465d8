#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace platform {

class Scene;

// One node of the scene tree: a name, a tag, its own active flag, one transform, components
// and ordered children, which it owns. An object outside any scene (a loaded template) gets
// no lifecycle calls.
class GameObject : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Switching on or off runs onEnable / onDisable on every component whose state changes.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    // Null when out of range, so scene-building errors show as a missing object.
    GameObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int siblingIndex() const;
    // Finds a descendant by names joined with '/', relative to this object; "" or "." is
    // the object itself.
    GameObject* find(std::string_view relativePath) const;
    bool isDescendantOf(const GameObject& ancestor) const;

    // Moves the object (and ownership) under `parent`, or to the scene's roots for null.
    // With `worldPositionStays` the world pose is kept, else the local values are.
    // Does nothing while the object or `parent` is being destroyed (in the onDisable /
    // onDestroy hooks of its tree): that would leave an object half destroyed.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    // Appends a child that is not in any tree yet.
    GameObject& addChild(std::unique_ptr<GameObject> child);

    template <class T>
    T& addComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        c->template learnHooks<T>();
        T& ref = *c;
        attach(std::move(c), typeid(T));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component, const ComponentType* type);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (T* t = c->template as<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = c->template as<T>()) out.push_back(t);
        return out;
    }
    // Depth-first in tree order, starting with this object.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Names from the root joined by '/'.
    std::string path() const;
    Scene* scene() const { return scene_; }
    bool pendingDestroy() const { return pendingDestroy_; }
    // Colliders on this object and its descendants, so a walk for them skips empty subtrees.
    std::uint32_t collidersInTree() const { return colliders_; }
    // Waiting to be destroyed, itself or through an ancestor.
    bool pendingDestroyInTree() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (o->pendingDestroy_) return true;
        return false;
    }

  private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    // Called by its transform whenever a local value is set.
    void noteMoved() {
        if (!(changes_ & kMoved)) noteChange(kMoved);
    }
    // What Scene::takeChanges reports.
    static constexpr std::uint8_t kMoved = 1, kRebuilt = 2;
    void attach(std::unique_ptr<Component> component, const std::type_info& type);
    void setSceneRecursive(Scene* scene);
    void noteChange(std::uint8_t change);
    void countColliders(int delta);  // here and in every ancestor

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool dying_ = false;
    bool keepAcrossLoads_ = false;
    std::uint8_t changes_ = 0;  // not yet taken by Scene::takeChanges
    std::uint32_t colliders_ = 0;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace platform
