#pragma once

namespace platform {

// Slack for "is it due yet": delays and durations arrive as floats (0.1f is 0.1000000015 s)
// while clocks are sums of frame deltas, so without it a delayed destroy, delayed call or tween
// end would land one frame after the frame that reaches its time.
inline constexpr double kDueSlack = 1e-6;

// Clocks of the running game. `deltaTime` is the frame's scaled delta (capped at
// `maximumDeltaTime` before scaling) and reads `fixedDeltaTime` during a fixed step.
// A time scale of 0 stops scaled time, fixed steps, delayed calls and tweens; frames go on.
struct Time {
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 0.1;
    double time = 0;       // scaled seconds since start, at the current frame
    double fixedTime = 0;  // scaled seconds of fixed steps run so far
    double unscaledTime = 0;
    double timeScale = 1;
    long long frameCount = 0;
    long long fixedStepCount = 0;
    bool inFixedStep = false;
};

struct Screen {
    int width = 540;
    int height = 960;
};

}  // namespace platform
