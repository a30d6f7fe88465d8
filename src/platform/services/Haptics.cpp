/*
 * Counts requested and played ticks, reading the switch from the store at each tick, so a changed
 * setting applies at once.
 */
#include "platform/services/Haptics.h"

#include "platform/prefs/PrefsStore.h"

namespace platform {

namespace {
constexpr const char* kSwitch = "haptics";
}

bool Haptics::enabled() const {
    const auto v = prefs_.setting(kSwitch);
    if (!v) return true;
    // A stored value that is not an int counts as on, like a missing one.
    if (const int* i = std::get_if<int>(&*v)) return *i != 0;
    return true;
}

void Haptics::setEnabled(bool on) {
    prefs_.setSetting(kSwitch, PrefValue(on ? 1 : 0));
}

void Haptics::lightTick() {
    ++asked_;
    if (enabled()) ++ticks_;
}

}  // namespace platform
