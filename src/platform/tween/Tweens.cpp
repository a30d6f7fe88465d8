#include "platform/tween/Tweens.h"

namespace platform {

void Tweens::reserve(int, int) {}
void Tweens::update(double) {}

}  // namespace platform
