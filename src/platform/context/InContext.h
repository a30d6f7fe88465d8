#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Validation.h"
#include "platform/context/GameContext.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

// The calls of a value type that a proxy forwards besides reading and assigning the whole
// value. Specialise it beside a value type whose own calls are made through a proxy.
template <class Value, class Proxy>
struct ContextCalls {};

namespace context_detail {
template <class V>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

template <class Member>
struct MemberOf;
template <class P, class V>
struct MemberOf<V P::*> {
    using Part = P;
    using Value = V;
};
}  // namespace context_detail

// A static member that names one field of a part of the current runtime's GameContext:
//     struct RunState { Ref<M_Main> main; };
//     class M_Main { static constexpr platform::InContext<&RunState::main> main{}; };
// so `M_Main::main->prefebNeed` and `M_Main::main = this` read as they would of a plain static,
// while each runtime keeps its own value.
template <auto Member>
class InContext : public ContextCalls<typename context_detail::MemberOf<decltype(Member)>::Value,
                                      InContext<Member>> {
  public:
    using Part = typename context_detail::MemberOf<decltype(Member)>::Part;
    using Value = typename context_detail::MemberOf<decltype(Member)>::Value;

    constexpr InContext() = default;
    InContext(const InContext&) = delete;
    InContext& operator=(const InContext&) = delete;

    // The value in the current runtime's context.
    Value& here() const { return currentContext().get<Part>().*Member; }
    operator Value&() const { return here(); }

    template <class U>
    requires std::is_assignable_v<Value&, U&&>
    const InContext& operator=(U&& value) const {
        here() = std::forward<U>(value);
        if constexpr (kValidate && context_detail::kIsRef<Value>)
            checkSharedInstance(ObjectTable::find(here().id()));
        return *this;
    }
};

template <class V, class Proxy>
requires std::is_arithmetic_v<V>
struct ContextCalls<V, Proxy> {
    template <class U>
    const Proxy& operator+=(U delta) const {
        value() += delta;
        return static_cast<const Proxy&>(*this);
    }
    template <class U>
    const Proxy& operator-=(U delta) const {
        value() -= delta;
        return static_cast<const Proxy&>(*this);
    }
    V& operator++() const { return ++value(); }
    V& operator--() const { return --value(); }
    V operator++(int) const { return value()++; }
    V operator--(int) const { return value()--; }

  private:
    V& value() const { return static_cast<const Proxy&>(*this).here(); }
};

template <class T, class Proxy>
struct ContextCalls<Ref<T>, Proxy> {
    T* get() const { return ref().get(); }
    T* operator->() const { return ref().get(); }
    T& operator*() const { return *ref().get(); }
    explicit operator bool() const { return ref().get() != nullptr; }
    bool empty() const { return ref().empty(); }
    ObjectId id() const { return ref().id(); }
    void reset() const { ref().reset(); }

    friend bool operator==(const Proxy& a, const T* b) { return a.get() == b; }

  private:
    Ref<T>& ref() const { return static_cast<const Proxy&>(*this).here(); }
};

template <class Proxy>
struct ContextCalls<TweenHandle, Proxy> {
    bool active() const { return handle().active(); }
    void stop() const { handle().stop(); }

  private:
    TweenHandle& handle() const { return static_cast<const Proxy&>(*this).here(); }
};

template <class E, class Proxy>
struct ContextCalls<std::vector<E>, Proxy> {
    std::size_t size() const { return list().size(); }
    bool empty() const { return list().empty(); }
    void clear() const { list().clear(); }
    E& operator[](std::size_t i) const { return list()[i]; }

  private:
    std::vector<E>& list() const { return static_cast<const Proxy&>(*this).here(); }
};

}  // namespace platform
