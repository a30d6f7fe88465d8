#include "shell/ApplicationVoidCallback.h"

#include <exception>
#include <string>

#include "platform/Runtime.h"

namespace shell {

bool ApplicationVoidCallback::run() const {
    // An entry may append to the list it runs in: index, and call a copy, so a growing vector
    // never moves the callback that is running.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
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

}  // namespace shell
