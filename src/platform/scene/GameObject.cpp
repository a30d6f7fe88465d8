/*
 * Keeps the tree of objects: each one owns its children and components, while the parent and the
 * scene are plain back pointers. setParent, addChild and addComponent first bring the tree and the
 * ancestors' collider counts into their new shape and only then tell the scene. In a detached tree
 * scene_ is null, and the same methods work without those calls, except that setParent throws for
 * a move that would leave the object without an owner.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, so the scene can compare. For a child switched on beneath an
    // inactive parent this is false, and the child stays inactive in the hierarchy.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    if (scene_) scene_->activationChanged(*this, was);
}

int GameObject::siblingIndex() const {
    if (!parent_) {
        if (!scene_) return 0;
        const auto& roots = scene_->roots();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this) return static_cast<int>(i);
        return 0;
    }
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

GameObject* GameObject::find(std::string_view relativePath) const {
    const GameObject* at = this;
    while (!relativePath.empty()) {
        const std::size_t slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        relativePath =
            slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        // Empty parts and "." are skipped, so "A//B" and "./A/B/" both mean "A/B", and an empty
        // path gives this object.
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        // The first child of that name is taken for good: if only the second of two children "A"
        // has a "B", "A/B" gives null.
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (dying_ || (parent && parent->dying_)) return;
    if (parent && parent->isDescendantOf(*this)) return;
    // A detached tree has no roots to move to; letting go of the object would delete it here.
    if (!parent && !scene_)
        throw std::logic_error("cannot move an object of a detached tree to the roots");
    // World values have to be read while the old parents still apply.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    const bool was = activeInHierarchy();

    std::unique_ptr<GameObject> self;
    if (scene_) {
        self = scene_->extract(*this);
    } else {
        if (!parent_) throw std::logic_error("cannot re-parent the root of a detached tree");
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& c) { return c.get() == this; });
        // self owns the object between the two lists; erasing the slot without it would delete
        // this object.
        self = std::move(*it);
        siblings.erase(it);
        // Must come before parent_ is cleared. A subtree with 3 colliders takes 3 from each old
        // ancestor and adds 3 to each new one.
        parent_->countColliders(-static_cast<int>(colliders_));
        parent_ = nullptr;
    }
    Scene* scene = scene_;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
        parent->countColliders(static_cast<int>(colliders_));
    } else if (scene) {
        scene->appendRoot(std::move(self));
    }
    transform_.worldChanged();
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        const Transform* pt = transform_.parent();
        const glm::vec3 ps = pt ? pt->lossyScale() : glm::vec3(1.f);
        // On each axis, a world scale of 6 under a parent scale of 2 becomes a local 3. A parent
        // axis of 0 gives 0 instead of a division by zero.
        transform_.setLocalScale({ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0,
                                  ps.z != 0 ? scale.z / ps.z : 0});
    }
    if (scene) {
        scene->subtreePlaced(*this);
        scene->activationChanged(*this, was);
    }
}

GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    child->parent_ = this;
    child->transform_.worldChanged();
    countColliders(static_cast<int>(child->colliders_));
    children_.push_back(std::move(child));
    if (scene_) {
        ref.setSceneRecursive(scene_);
        scene_->subtreePlaced(ref);
        // Passes false because a child that has just arrived was not active in this scene before.
        scene_->activationChanged(ref, false);
    }
    return ref;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component,
                                    const ComponentType* type) {
    Component& ref = *component;
    component->owner_ = this;
    component->type_ = type;
    // The type's kept answers hold only for components of exactly that type.
    Component* raw = component.get();
    component->kinds_ =
        type && std::type_index(typeid(*raw)) == type->type ? &type->kinds : nullptr;
    if (ref.physicsRole() == Component::PhysicsRole::Collider) countColliders(1);
    components_.push_back(std::move(component));
    if (scene_) scene_->componentAdded(ref);
    return ref;
}

void GameObject::attach(std::unique_ptr<Component> component, const std::type_info& type) {
    addComponent(std::move(component), ComponentRegistry::instance().findByType(type));
}

// colliders_ covers the whole subtree, so a change climbs from this object to the root. The sum is
// made in signed int because delta may be negative.
void GameObject::countColliders(int delta) {
    if (delta == 0) return;
    for (GameObject* o = this; o; o = o->parent_)
        o->colliders_ = static_cast<std::uint32_t>(static_cast<int>(o->colliders_) + delta);
}

void GameObject::noteChange(std::uint8_t change) {
    if (scene_) scene_->noteChange(*this, change);
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

// Starts with the root's own name, unlike find, whose path starts below the object.
std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

}  // namespace platform
