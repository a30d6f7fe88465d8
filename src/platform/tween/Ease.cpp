/*
 * Shapes linear progress with closed formulas; Default and OutQuad share the quadratic one at the
 * end.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace platform {

float evaluateEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutBack: {
            constexpr float overshoot = 1.70158f;
            // Runs from -1 to 0, so t = 0 gives 1 - 2.70158 + 1.70158 = 0.
            const float u = t - 1.f;
            return 1.f + (overshoot + 1.f) * u * u * u + overshoot * u * u;
        }
        case Ease::OutExpo:
            // The exponential still leaves about 0.001 at t = 1, so the end is returned exactly.
            return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case Ease::Default:
        case Ease::OutQuad:
            break;
    }
    return 1.f - (1.f - t) * (1.f - t);
}

}  // namespace platform
