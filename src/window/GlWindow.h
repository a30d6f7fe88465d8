#pragma once

#include <chrono>
#include <string>

#include <GLES3/gl3.h>

struct SDL_Window;

namespace window {

// An SDL2 window with an OpenGL ES 3.0 context, current on this thread. Offscreen: SDL's
// offscreen video driver (EGL pbuffer, Mesa's software rasteriser), nothing on any display.
class GlWindow {
  public:
    // Throws std::runtime_error naming what failed (video driver, window, context).
    GlWindow(const std::string& title, int width, int height, bool offscreen);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Window size in screen coordinates (what the game calls the screen).
    void size(int& width, int& height) const;
    // Framebuffer size in pixels (larger than size() on a high-DPI display).
    void drawableSize(int& width, int& height) const;
    // Shows the frame. In a window it returns at the display's next vertical sync: SDL's swap
    // waits for it where the driver can, and where the swap comes back at once (no vsync, as
    // under Xvfb) a timer holds the frame to the display's refresh period. Offscreen it waits
    // only for the frame before this one to be drawn, so at most one frame is queued for the
    // rasteriser and memory stays flat however fast the frames come.
    void swap();

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    GLsync drawing_ = nullptr;  // the frame queued last
    std::chrono::steady_clock::duration period_{};
    std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace window
