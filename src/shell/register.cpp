#include "shell/register.h"

namespace shell {

void registerComponents() {}

}  // namespace shell
