#include "window/GlWindow.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include <GLES3/gl3.h>
#include <SDL.h>

namespace window {
namespace {

std::runtime_error sdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// A hidden 1 x 1 window with its own context, made with the first window and kept until the
// process ends. Mesa's driver stays loaded while any context lives; unloading it when the last
// one goes strands some of its own allocations (LeakSanitizer reports them), and tests and
// benchmarks that open window after window would load it again each time.
void keepDriverLoaded() {
    static bool kept = false;
    if (kept) return;
    SDL_Window* anchor = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (anchor && SDL_GL_CreateContext(anchor)) kept = true;
}

// With no display SDL falls back to drivers that show nothing, and a window run would go on
// unseen; once video is up, a later hint cannot change the driver either.
void checkDriver(bool offscreen) {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    const bool invisible = driver == "offscreen" || driver == "dummy";
    if (offscreen ? driver == "offscreen" : !invisible) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(
        offscreen ? "cannot render offscreen: SDL video already runs on its '" + driver + "' driver"
                  : "cannot open a window: no display (SDL has only its '" + driver +
                        "' video driver); try --offscreen");
}

}  // namespace

GlWindow::GlWindow(const std::string& title, int width, int height, bool offscreen) {
    if (offscreen) {
        // Over SDL_VIDEODRIVER too: an offscreen run never shows a window on a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Pictures for tests and the README must not depend on the machine's GPU.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw sdlFailure(offscreen ? "cannot start SDL's offscreen video driver"
                                   : "cannot start SDL video (no display?)");
    checkDriver(offscreen);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    keepDriverLoaded();

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw sdlFailure("cannot open a window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        throw sdlFailure("cannot create an OpenGL ES 3.0 context");
    }
    SDL_GL_MakeCurrent(window_, context_);
    offscreen_ = offscreen;
    // Vsync in a window; offscreen frames go as fast as they draw.
    SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
    SDL_DisplayMode mode{};
    const int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    period_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / hz));
}

GlWindow::~GlWindow() {
    if (drawing_) glDeleteSync(drawing_);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // The video subsystem stays up with the driver (see keepDriverLoaded).
}

void GlWindow::size(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void GlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
    if (offscreen_) {
        if (drawing_) {
            // A second at most: a driver that never signals must not hang the run.
            glClientWaitSync(drawing_, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
            glDeleteSync(drawing_);
        }
        drawing_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        return;
    }
    // A swap that waited for the display comes back about a period after the last one; one
    // that did not is held here for the rest of the period. A late frame is shown at once.
    const auto now = std::chrono::steady_clock::now();
    const auto due = lastShown_ + period_;
    if (now + period_ / 8 < due) {
        std::this_thread::sleep_until(due);
        lastShown_ = due;
    } else {
        lastShown_ = now;
    }
}

}  // namespace window
