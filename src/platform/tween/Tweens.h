#pragma once

namespace platform {

// The tween service, advanced once per frame on scaled time.
class Tweens {
public:
    void reserve(int tweens, int sequences);
    void update(double dt);
};

}  // namespace platform
