#include "shared/ApplicationVoidCallback.h"

#include <exception>
#include <string>

#include "platform/Runtime.h"

namespace shared {

bool ApplicationVoidCallback::run() const {
    // A run calls the entries that were there when it began; one added meanwhile (even by
    // an entry of this list) waits for the next run, so a run always ends. Index, and call a
    // copy, so a growing vector never moves the callback that is running.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        try {
            const Callback callback = entries_[i];
            callback();
        } catch (const std::exception& e) {
            platform::rt().log.error("callback " + std::to_string(i) + " failed: " + e.what());
            return false;
        }
    }
    return true;
}

}  // namespace shared
