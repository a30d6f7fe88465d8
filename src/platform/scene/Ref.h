#pragma once

#include "platform/scene/Object.h"

namespace platform {

// The only way a component, tween or timer holds another object or component: it reads as
// empty once the target is destroyed. Raw pointers from get() live for the length of a call.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Ref(T& target) : id_(static_cast<const Object&>(target).id()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.id()) {}

    static Ref fromId(ObjectId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

    // Every object a Ref holds was type-checked when the Ref was made (from a typed pointer,
    // by the scene loader, or by clone remapping, which maps an id to a copy of the same type).
    T* get() const { return static_cast<T*>(ObjectTable::find(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }

    ObjectId id() const { return id_; }
    ObjectId& idRef() { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    ObjectId id_{};
};

}  // namespace platform
