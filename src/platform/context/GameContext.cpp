#include "platform/context/GameContext.h"

#include <atomic>

#include "platform/Runtime.h"

namespace platform {

std::size_t GameContext::newSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

GameContext& currentContext() {
    return rt().context;
}

}  // namespace platform
