/*
 * Turns SDL events into the runtime's input, screen size and pause state, and puts the rendered
 * scene on the window. `pollEvents` reads the window size first and then drains SDL's queue, with
 * mouse and touch both ending in `pointer`, so they share one held state and one last position.
 * Focus and minimise events go on to `away`, which pauses the game and its sound together.
 * `present` and `saveLastFrame` both draw through the same renderer, the first to show the frame
 * and the second to write it to a file.
 */
#include "window/WindowFrontEnd.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <optional>

#include <SDL.h>

#include "platform/Runtime.h"
#include "render/FontAtlas.h"
#include "render/FramePicture.h"
#include "render/Renderer.h"
#include "window/GlWindow.h"
#include "window/SdlAudio.h"

namespace window {
namespace {

using render::DrawStats;
using render::FontAtlas;
using render::readFramebuffer;
using render::Renderer;
using render::writePng;

// SDL's mixed-case names come out in capitals, so "Left Shift" becomes "LEFT SHIFT". The lambda
// takes unsigned char because `toupper` is undefined for negative values, which the bytes of a
// non-ASCII key name can be.
std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// Members are built in declaration order, whatever the initialiser list says: the bake starts, the
// window makes its GL context current, the renderer is made, and only then does `baking_.get()`
// wait for the font. If the window throws, the destructor of `baking_` still waits for the bake to
// end.
class WindowFrontEnd final : public platform::FrontEnd {
  public:
    // The font bakes on threads of its own while the window opens and the shaders compile:
    // each takes about as long as the other.
    explicit WindowFrontEnd(const WindowOptions& o)
        : options_(o),
          baking_(std::async(std::launch::async,
                             [] { return FontAtlas(FontAtlas::defaultFontPath()); })),
          window_(o.title, o.width, o.height, o.offscreen),
          font_(baking_.get()) {
        renderer_.useFont(font_);
        lastTick_ = SDL_GetPerformanceCounter();
    }

    bool pollEvents(platform::Runtime& rt) override {
        // The runtime is made after the front end; offscreen runs mix into nothing.
        if (!audio_ && !options_.offscreen) audio_ = std::make_unique<SdlAudio>(rt.audio, rt.log);
        // Before any event, because `pointer` and `finger` convert positions with `rt.screen`.
        syncScreen(rt);
        SDL_Event e;
        bool keepGoing = true;
        // The queue is drained even after a quit event, so the last frame's input still reaches
        // the runtime.
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    keepGoing = false;
                    break;
                case SDL_KEYDOWN:
                    // A key held down is queued once, not at the system's repeat rate.
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_ESCAPE) keepGoing = false;
                    rt.input.queue(
                        {platform::InputEvent::Kind::Key, {}, keyName(e.key.keysym.sym)});
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Touches arrive as fingers below; SDL's mouse copies of them are dropped.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    pointer(rt,
                            e.type == SDL_MOUSEBUTTONDOWN ? platform::InputEvent::Kind::Down
                                                          : platform::InputEvent::Kind::Up,
                            float(e.button.x), float(e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    pointer(rt, platform::InputEvent::Kind::Move, float(e.motion.x),
                            float(e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP:
                    finger(rt, e.tfinger, e.type);
                    break;
                case SDL_WINDOWEVENT:
                    // Resized at its place in the queue, so pointer events after it are flipped
                    // with the new height.
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncScreen(rt);
                    // SDL sends no SDL_QUIT for it: the driver's hidden anchor window remains.
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepGoing = false;
                    // The release may never come once focus is gone: let go now, or the
                    // character walks on by itself.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) letGo(rt);
                    away(rt, e.window.event);
                    break;
                default:
                    break;
            }
        }
        // After the events, so a pause that began in this poll already keeps the mixer from being
        // drawn on.
        if (audio_) audio_->topUp();
        return keepGoing;
    }

    double frameDelta() override {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double wall = double(now - lastTick_) / double(SDL_GetPerformanceFrequency());
        // Updated even when a fixed delta is returned, so `wall` is the time since the previous
        // call.
        lastTick_ = now;
        if (options_.fixedFrameDelta > 0) return options_.fixedFrameDelta;
        // The tick dates from the constructor, so the first measured time would include whatever
        // start-up came after it.
        if (firstFrame_) {
            firstFrame_ = false;
            return 1.0 / 60;
        }
        // A stall (a dragged window, a debugger) counts as a quarter second at most.
        return std::clamp(wall, 0.0, 0.25);
    }

    void present(platform::Runtime& rt) override {
        int w = 0, h = 0;
        window_.drawableSize(w, h);
        renderer_.draw(rt, w, h);
        for (const auto& path : rt.screenshots.take()) {
            std::string why;
            // Read before the swap: the back buffer's contents are undefined afterwards. A failed
            // write is only logged, and the frame is still shown.
            if (writePng(readFramebuffer(w, h), path, why))
                rt.log.info("screenshot saved: " + path.string());
            else
                rt.log.error("cannot write the screenshot " + path.string() + ": " + why);
        }
        window_.swap();
    }

    bool saveLastFrame(platform::Runtime& rt, const std::string& pngPath) override {
        int w = 0, h = 0;
        window_.drawableSize(w, h);
        // The swap in `present` left nothing dependable to read back, hence the second draw.
        renderer_.draw(rt, w, h);
        std::string why;
        if (writePng(readFramebuffer(w, h), pngPath, why)) return true;
        rt.log.error("cannot write the picture " + pngPath + ": " + why);
        return false;
    }

    DrawStats stats() const { return renderer_.lastFrame(); }

  private:
    void syncScreen(platform::Runtime& rt) {
        int w = 0, h = 0;
        window_.size(w, h);
        // A size of zero is ignored and the runtime keeps its last usable one; an unchanged size
        // is not reported again.
        if (w > 0 && h > 0 && (w != rt.screen.width || h != rt.screen.height))
            rt.setScreenSize(w, h);
    }

    // SDL's y runs down from the top; the game's runs up from the bottom.
    void pointer(platform::Runtime& rt, platform::InputEvent::Kind kind, float x, float y) {
        using Kind = platform::InputEvent::Kind;
        if (kind == Kind::Down) held_ = true;
        if (kind == Kind::Up) held_ = false;
        // With a screen 960 high, y = 100 from the top becomes 860 from the bottom.
        last_ = {x, float(rt.screen.height) - y};
        rt.input.queue({kind, last_, {}});
    }

    // Queues the Up at the last known position. The finger is forgotten even when nothing is held,
    // so its later motion is ignored until a new touch begins.
    void letGo(platform::Runtime& rt) {
        finger_.reset();
        if (!held_) return;
        held_ = false;
        rt.input.queue({platform::InputEvent::Kind::Up, last_, {}});
    }

    // A player who switches away or minimises the window finds the game where they left it.
    void away(platform::Runtime& rt, Uint8 event) {
        if (event == SDL_WINDOWEVENT_FOCUS_LOST) unfocused_ = true;
        if (event == SDL_WINDOWEVENT_FOCUS_GAINED) unfocused_ = false;
        if (event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
        if (event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_MAXIMIZED)
            minimised_ = false;
        // Two flags, because the events come separately: a window restored but not yet focused
        // stays paused.
        const bool gone = unfocused_ || minimised_;
        // Every window event comes through here, so only a real change may reach the pause and the
        // audio device.
        if (gone == rt.paused(platform::PauseReason::Away)) return;
        rt.setPaused(platform::PauseReason::Away, gone);
        if (audio_) audio_->setAway(gone);
    }

    void finger(platform::Runtime& rt, const SDL_TouchFingerEvent& f, Uint32 type) {
        // The first finger down claims the pointer; events of the others fail the next test until
        // it lifts.
        if (type == SDL_FINGERDOWN && !finger_) finger_ = f.fingerId;
        if (!finger_ || *finger_ != f.fingerId) return;
        // SDL gives finger positions as fractions of the window: on a 540 x 960 screen (0.5, 0.25)
        // is (270, 240), which `pointer` flips to y = 720.
        const float x = f.x * float(rt.screen.width);
        const float y = f.y * float(rt.screen.height);
        using Kind = platform::InputEvent::Kind;
        const Kind kind = type == SDL_FINGERDOWN ? Kind::Down
                          : type == SDL_FINGERUP ? Kind::Up
                                                 : Kind::Move;
        pointer(rt, kind, x, y);
        if (type == SDL_FINGERUP) finger_.reset();
    }

    WindowOptions options_;
    std::future<FontAtlas> baking_;
    // Declared before the renderer and the font, so it is destroyed after them and the GL context
    // outlives both.
    GlWindow window_;
    Renderer renderer_;
    FontAtlas font_;
    Uint64 lastTick_ = 0;
    bool firstFrame_ = true;
    std::optional<SDL_FingerID> finger_;
    bool held_ = false;  // the primary pointer, as this front end last reported it
    glm::vec2 last_{0.f};
    bool unfocused_ = false;
    bool minimised_ = false;
    std::unique_ptr<SdlAudio> audio_;
};

}  // namespace

std::unique_ptr<platform::FrontEnd> createWindowFrontEnd(const WindowOptions& options) {
    return std::make_unique<WindowFrontEnd>(options);
}

DrawStats lastDrawStats(const platform::FrontEnd& frontEnd) {
    // A front end of another kind gives default statistics instead of an error.
    if (const auto* w = dynamic_cast<const WindowFrontEnd*>(&frontEnd)) return w->stats();
    return {};
}

}  // namespace window
