#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <class Signature>
class SmallFunction;

// A move-only callable that keeps captures of up to `kInlineSize` bytes inside itself, so a
// tween slot holding one never touches the heap. Larger captures (or ones that cannot be
// moved without throwing) are stored on the heap: that is the only allocation it makes.
template <class R, class... Args>
class SmallFunction<R(Args...)> {
  public:
    static constexpr std::size_t kInlineSize = 48;

    template <class F>
    static constexpr bool fitsInline =
        sizeof(F) <= kInlineSize &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, SmallFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) SmallFunction(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (fitsInline<Fn>) {
            ::new (static_cast<void*>(buffer_)) Fn(std::forward<F>(f));
            ops_ = &inlineOps<Fn>;
        } else {
            *reinterpret_cast<Fn**>(buffer_) = new Fn(std::forward<F>(f));
            ops_ = &heapOps<Fn>;
        }
    }

    SmallFunction(SmallFunction&& other) noexcept { takeFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Whether the callable lives inside this object (no heap block).
    bool storedInline() const { return ops_ && ops_->isInline; }

    R operator()(Args... args) { return ops_->call(buffer_, std::forward<Args>(args)...); }

    void reset() {
        if (ops_) ops_->destroy(buffer_);
        ops_ = nullptr;
    }

  private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* to, void* from);  // leaves `from` destroyed
        void (*destroy)(void*);
        bool isInline;
    };

    template <class Fn>
    static constexpr Ops inlineOps{
        [](void* p, Args&&... a) -> R { return (*static_cast<Fn*>(p))(std::forward<Args>(a)...); },
        [](void* to, void* from) {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* p) { static_cast<Fn*>(p)->~Fn(); },
        true,
    };
    template <class Fn>
    static constexpr Ops heapOps{
        [](void* p, Args&&... a) -> R {
            return (**static_cast<Fn**>(p))(std::forward<Args>(a)...);
        },
        [](void* to, void* from) { *static_cast<Fn**>(to) = *static_cast<Fn**>(from); },
        [](void* p) { delete *static_cast<Fn**>(p); },
        false,
    };

    void takeFrom(SmallFunction& other) {
        if (!other.ops_) return;
        other.ops_->move(buffer_, other.buffer_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buffer_[kInlineSize];
    const Ops* ops_ = nullptr;
};

}  // namespace platform
