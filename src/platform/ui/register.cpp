#include "platform/register.h"

namespace platform {

void registerUiComponents() {}

}  // namespace platform
