#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// A stable name for a scene object, transform or component: a slot index and the slot's
// generation. Once the owner is destroyed the slot's generation moves on, so every old id
// reads as stale instead of dangling.
struct ObjectId {
    std::uint32_t index = 0;  // 0 is never a live slot
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

// The process-wide table from ids to live objects. Objects register on construction and
// unregister on destruction; nothing else owns anything through it.
class ObjectTable {
  public:
    static ObjectId add(Object* obj);
    static void remove(ObjectId id);
    static Object* find(ObjectId id);
    // The live object behind `id` as the type the caller stored it as, or null.
    template <class T>
    static T* findAs(ObjectId id) {
        return static_cast<T*>(find(id));
    }
};

// Base of everything a Ref can point at.
class Object {
  public:
    Object() : id_(ObjectTable::add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectTable::remove(id_); }

    ObjectId id() const { return id_; }

  private:
    ObjectId id_;
};

}  // namespace platform

template <>
struct std::hash<platform::ObjectId> {
    std::size_t operator()(platform::ObjectId id) const noexcept {
        // In 64 bits first: size_t has only 32 in the browser build.
        return std::hash<std::uint64_t>{}((std::uint64_t(id.generation) << 32) ^ id.index);
    }
};
