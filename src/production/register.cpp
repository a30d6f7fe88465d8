#include "production/register.h"

namespace production {

void registerComponents() {}

}  // namespace production
