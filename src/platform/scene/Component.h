#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct ComponentType;

// Base of every behaviour. The scene calls the hooks below, visiting objects in tree order
// (pre-order, child order):
//   awake        first time the object is active in the hierarchy (at once for an active
//                clone, during the clone), whether or not the component is enabled
//   onEnable     each time it becomes active and enabled
//   onDisable    each time it stops being active and enabled (also before onDestroy)
//   start        once, before its first physics tick or frame tick
//   fixedUpdate  every fixed step of 0.02 s of scaled time
//   onTrigger*   contact begins / persists / ends, after each step's fixedUpdate pass
//   update       once per frame;  lateUpdate  once per frame, after every update
//   onDestroy    once, when it leaves the tree (only if it was awoken)
// An override of a contact hook need not call the empty default here: the first time a
// default runs, the physics learns that the component ignores that kind of contact and stops
// calling it (persists come every step for every contact).
class Component : public Object {
  public:
    // What the physics keeps an index of; set by its own component types.
    enum class PhysicsRole : std::uint8_t { None, Collider, Rigidbody, Character };
    enum class Contact : std::uint8_t { Enter = 1, Stay = 2, Exit = 4 };

    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Active in the hierarchy and enabled: the hooks are running for it.
    bool isActiveAndEnabled() const { return live_; }

    const ComponentType* type() const { return type_; }
    const std::string& typeName() const;

    // Runs `method` on this component once, after `seconds` of scaled time, even if its
    // object was switched off meanwhile; dropped if the component is destroyed first.
    template <class C>
    void invoke(void (C::*method)(), float seconds);
    // Drops every delayed call of this component that has not run yet.
    void cancelInvokes();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&);
    virtual void onTriggerStay(Collider&);
    virtual void onTriggerExit(Collider&);
    // False once the empty default of that hook has run (see above).
    bool handles(Contact kind) const { return !(ignoredContacts_ & std::uint8_t(kind)); }

    PhysicsRole physicsRole() const { return physicsRole_; }

  protected:
    explicit Component(PhysicsRole role) : physicsRole_(role) {}

  private:
    // Queues `call` on the current runtime's delayed calls, owned by this component.
    void scheduleCall(std::function<void()> call, float seconds);

    friend class GameObject;
    friend class Scene;
    friend class ComponentRegistry;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    PhysicsRole physicsRole_ = PhysicsRole::None;
    std::uint8_t ignoredContacts_ = 0;
    std::uint32_t orderNode_ = 0;  // its node in the scene's tree order, 0 outside a scene
};

template <class C>
void Component::invoke(void (C::*method)(), float seconds) {
    static_assert(std::is_base_of_v<Component, C>);
    Ref<C> self(static_cast<C*>(this));
    scheduleCall(
        [self, method] {
            if (C* c = self.get()) (c->*method)();
        },
        seconds);
}

}  // namespace platform
