#include "staff/register.h"

namespace staff {

void registerComponents() {}

}  // namespace staff
