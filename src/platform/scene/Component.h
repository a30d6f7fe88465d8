#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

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
// Only the hooks a type overrides are called: a component made as its own type (addComponent<T>,
// the registry, a clone) is listed only for the frame passes it overrides, and the physics
// hands it only the contacts it overrides. One made some other way is asked for every hook, and
// the first time an empty contact default runs the physics stops calling that one.
class Component : public Object {
  public:
    // What the physics keeps an index of; set by its own component types.
    enum class PhysicsRole : std::uint8_t { None, Collider, Rigidbody, Character };
    enum class Contact : std::uint8_t { Enter = 1, Stay = 2, Exit = 4 };
    // The frame passes, each with its own list of the live components that override it.
    enum class Hook : std::uint8_t { FixedUpdate = 1, Update = 2, LateUpdate = 4 };
    static constexpr int kHookCount = 3;

    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Active in the hierarchy and enabled: the hooks are running for it.
    bool isActiveAndEnabled() const { return live_; }

    const ComponentType* type() const { return type_; }
    // This component as a `T` (its own type or a base of it, a Component or not), else null.
    // Whether a registered type is a `T` is worked out once and kept with the type, so a
    // lookup by type costs a table read instead of a dynamic_cast.
    template <class T>
    T* as();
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
    bool overrides(Hook hook) const { return hooks_ & std::uint8_t(hook); }

    // The hooks that `T` (or a base between it and Component) declares; a hook declared
    // where it cannot be named from here counts as declared.
    template <class T>
    static constexpr std::uint8_t hooksOf();
    template <class T>
    static constexpr std::uint8_t contactsOf();

  protected:
    explicit Component(PhysicsRole role) : physicsRole_(role) {}

  private:
    friend class HookList;
    // Called where the concrete type is known, before the component joins a scene.
    template <class T>
    void learnHooks() {
        hooks_ = hooksOf<T>();
        ignoredContacts_ = std::uint8_t(~contactsOf<T>() & 7);
    }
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
    std::uint8_t hooks_ = 7;  // Hook bits
    // Its type's answers to as<T>() by typeQuery<T>(): 0 not known yet, 1 yes, 2 no.
    std::vector<std::uint8_t>* kinds_ = nullptr;
    std::uint32_t orderNode_ = 0;  // its node in the scene's tree order, 0 outside a scene
};

namespace detail {
std::uint32_t newTypeQuery();
// A small number of its own for every type that components are looked up as.
template <class T>
std::uint32_t typeQuery() {
    static const std::uint32_t q = newTypeQuery();
    return q;
}
}  // namespace detail

template <class T>
T* Component::as() {
    auto cast = [this] {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(this);
        else
            return dynamic_cast<T*>(this);
    };
    if (!kinds_) return dynamic_cast<T*>(this);
    const std::uint32_t q = detail::typeQuery<T>();
    if (q < kinds_->size() && (*kinds_)[q]) return (*kinds_)[q] == 1 ? cast() : nullptr;
    T* t = dynamic_cast<T*>(this);
    if (q >= kinds_->size()) kinds_->resize(q + 1, 0);
    (*kinds_)[q] = t ? 1 : 2;
    return t;
}

// A hook that `T` declares where it cannot be named from here (private, overloaded) counts
// as declared.
template <class T>
constexpr std::uint8_t Component::hooksOf() {
    using Tick = void (Component::*)();
    constexpr bool fixed = [] {
        if constexpr (requires { &T::fixedUpdate; })
            return !std::is_same_v<decltype(&T::fixedUpdate), Tick>;
        else
            return true;
    }();
    constexpr bool frame = [] {
        if constexpr (requires { &T::update; })
            return !std::is_same_v<decltype(&T::update), Tick>;
        else
            return true;
    }();
    constexpr bool late = [] {
        if constexpr (requires { &T::lateUpdate; })
            return !std::is_same_v<decltype(&T::lateUpdate), Tick>;
        else
            return true;
    }();
    return std::uint8_t((fixed ? std::uint8_t(Hook::FixedUpdate) : 0) |
                        (frame ? std::uint8_t(Hook::Update) : 0) |
                        (late ? std::uint8_t(Hook::LateUpdate) : 0));
}

template <class T>
constexpr std::uint8_t Component::contactsOf() {
    using Handler = void (Component::*)(Collider&);
    constexpr bool enter = [] {
        if constexpr (requires { &T::onTriggerEnter; })
            return !std::is_same_v<decltype(&T::onTriggerEnter), Handler>;
        else
            return true;
    }();
    constexpr bool stay = [] {
        if constexpr (requires { &T::onTriggerStay; })
            return !std::is_same_v<decltype(&T::onTriggerStay), Handler>;
        else
            return true;
    }();
    constexpr bool exit = [] {
        if constexpr (requires { &T::onTriggerExit; })
            return !std::is_same_v<decltype(&T::onTriggerExit), Handler>;
        else
            return true;
    }();
    return std::uint8_t((enter ? std::uint8_t(Contact::Enter) : 0) |
                        (stay ? std::uint8_t(Contact::Stay) : 0) |
                        (exit ? std::uint8_t(Contact::Exit) : 0));
}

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
