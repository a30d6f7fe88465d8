#pragma once

#include <memory>
#include <string>

#include "platform/FrontEnd.h"
#include "render/DrawStats.h"

namespace window {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool offscreen = false;      // no display: SDL's offscreen video driver with EGL
    double fixedFrameDelta = 0;  // > 0: every frame covers this long (offscreen, replays)
    std::string title = "Pulp Stand";
};

// The SDL2 + OpenGL ES 3.0 front end. Throws std::runtime_error with a clear message when no
// window or context can be made.
//
// The screen the game sees is the window's size in window coordinates (the framebuffer may have
// more pixels on a high-DPI display); the left mouse button and the first finger on a touch
// screen are the pointer; keys go to the input latch by upper-case name; closing the window or
// Esc ends the run. Losing the focus or minimising the window pauses the game (which saves)
// and its sound until the window is back; offscreen runs are silent.
// present() draws, completes screenshot requests and swaps; saveLastFrame() draws the same
// frame again (drawing only reads the scene) and writes it.
std::unique_ptr<platform::FrontEnd> createWindowFrontEnd(const WindowOptions& options);

// What the last present() of a front end made by createWindowFrontEnd drew.
render::DrawStats lastDrawStats(const platform::FrontEnd& windowFrontEnd);

}  // namespace window
