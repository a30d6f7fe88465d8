/*
 * Hands out ids as slot plus generation and looks them up again, reusing slots of dead objects.
 * All calls share one unsynchronised table.
 */
#include "platform/scene/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
    Object* obj = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero id is never live
    std::vector<std::uint32_t> free;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

ObjectId ObjectTable::add(Object* obj) {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        // The slot freed last is reused first, with the generation that remove left.
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].obj = obj;
    return ObjectId{index, t.slots[index].generation};
}

void ObjectTable::remove(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    // A stale id changes nothing, so a slot cannot enter the free list twice.
    if (s.generation != id.generation) return;
    s.obj = nullptr;
    // Once slot 5 goes from generation 1 to 2, the id {5, 1} no longer matches, even when a new
    // object sits there.
    ++s.generation;
    t.free.push_back(id.index);
}

Object* ObjectTable::find(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.obj : nullptr;
}

}  // namespace platform
