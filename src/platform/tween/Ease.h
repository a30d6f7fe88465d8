#pragma once

namespace platform {

// Progress curves for tweens. `Default` is what a tween gets when no ease is named.
enum class Ease { Default, Linear, OutQuad, OutBack, OutExpo };

// The eased progress for linear progress `t` in [0, 1]. Every curve maps 0 to 0 and 1 to 1;
// OutBack overshoots 1 on the way.
float evaluateEase(Ease ease, float t);

}  // namespace platform
