#include "customers/register.h"

namespace customers {

void registerComponents() {}

}  // namespace customers
