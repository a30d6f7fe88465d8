/*
 * Numbers the part types, reaches the current runtime's context and checks that a shared instance
 * belongs to that runtime's scene.
 */
#include "platform/context/GameContext.h"

#include <atomic>
#include <stdexcept>

#include "platform/Runtime.h"

namespace platform {

std::size_t GameContext::newSlot() {
    // Atomic, because two threads may each be numbering a different part at once.
    static std::atomic<std::size_t> next{0};
    return next++;
}

GameContext& currentContext() {
    return rt().context;
}

void checkSharedInstance(const Object* target) {
    if (!target) return;
    const GameObject* owner = dynamic_cast<const GameObject*>(target);
    // A component is judged by the object it sits on.
    if (!owner) {
        if (const auto* component = dynamic_cast<const Component*>(target))
            owner = &component->gameObject();
    }
    if (owner && owner->scene() != &rt().scene)
        throw std::logic_error("game context: a shared instance names " + owner->path() +
                               ", which is not in the current runtime's scene");
}

}  // namespace platform
