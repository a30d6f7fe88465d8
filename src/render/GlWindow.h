#pragma once

#include <string>

struct SDL_Window;

namespace render {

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
    void swap();

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace render
