#include "player/register.h"

namespace player {

void registerComponents() {}

}  // namespace player
