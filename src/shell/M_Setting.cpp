/*
 * Forwards a hand-over's haptic tick to the runtime's service.
 */
#include "shell/M_Setting.h"

#include "platform/Runtime.h"

namespace shell {

void M_Setting::ZD() {
    platform::rt().haptics.lightTick();
}

}  // namespace shell
