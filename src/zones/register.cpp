#include "zones/register.h"

namespace zones {

void registerComponents() {}

}  // namespace zones
