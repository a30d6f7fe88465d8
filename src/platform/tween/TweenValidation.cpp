/*
 * Cross-checks the free list, the running list and the slot states of the tween and sequence
 * pools, throwing std::logic_error at the first disagreement.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/Tweens.h"

namespace platform {
namespace {

// Every index of `list` names a slot of the pool at most once, and no free slot is listed.
template <class Pool, class Taken>
void checkSlots(const char* what, const Pool& pool, const std::vector<std::uint32_t>& list,
                Taken taken) {
    // Marks by slot: 0 unseen, 1 free, 2 running. If slot 5 is in both lists, the first loop sets
    // 1 and the second fails on it; a slot in neither stays 0 and passes.
    std::vector<char> seen(pool.capacity(), 0);
    auto fail = [&](const std::string& why, std::uint32_t i) {
        throw std::logic_error(std::string("tween pool: ") + what + " slot " + std::to_string(i) +
                               " " + why);
    };
    for (std::uint32_t i : pool.freeSlots()) {
        // fail() throws, so an index out of range never reaches the pool below.
        if (i >= seen.size() || seen[i]) fail("is free twice or out of range", i);
        if (taken(pool[i])) fail("is free but in use", i);
        seen[i] = 1;
    }
    for (std::uint32_t i : list) {
        if (i >= seen.size()) fail("is out of range", i);
        if (seen[i] == 1) fail("is running and free", i);
        if (seen[i] == 2) fail("is running twice", i);
        seen[i] = 2;
    }
}

}  // namespace

void Tweens::validate() const {
    checkSlots("tween", tweens_, running_, [](const Slot& s) { return s.state != State::Free; });
    checkSlots("sequence", sequences_, runningSequences_,
               [](const SequenceSlot& q) { return q.state != State::Free; });
}

}  // namespace platform
