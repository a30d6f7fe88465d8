#pragma once

#include <memory>
#include <string>

#include "platform/FrontEnd.h"

namespace render {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool offscreen = false;  // no display: SDL's offscreen video driver with EGL
    double fixedFrameDelta = 0;  // > 0: every frame covers this long (offscreen, replays)
};

// The SDL2 + OpenGL ES 3.0 front end. Throws std::runtime_error with a clear message when no
// window or context can be made.
std::unique_ptr<platform::FrontEnd> createWindowFrontEnd(const WindowOptions& options);

}  // namespace render
