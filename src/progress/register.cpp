#include "progress/register.h"

namespace progress {

void registerComponents() {}

}  // namespace progress
