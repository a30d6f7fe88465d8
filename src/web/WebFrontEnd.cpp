#include "web/WebFrontEnd.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include <emscripten.h>
#include <emscripten/html5_webgl.h>

#include "platform/Runtime.h"
#include "render/FontAtlas.h"
#include "render/FramePicture.h"
#include "render/Renderer.h"

namespace web {
namespace {

using Kind = platform::InputEvent::Kind;

constexpr int kTickMilliseconds = 10;

// The names the desktop window gives these keys (SDL's, upper-cased); other keys by their
// browser name, upper-cased.
std::string keyName(const EmscriptenKeyboardEvent& e) {
    static constexpr std::pair<std::string_view, std::string_view> kRenamed[] = {
        {" ", "SPACE"},          {"Enter", "RETURN"}, {"ArrowLeft", "LEFT"},
        {"ArrowRight", "RIGHT"}, {"ArrowUp", "UP"},   {"ArrowDown", "DOWN"},
    };
    const std::string_view key = e.key;
    for (const auto& [from, to] : kRenamed)
        if (key == from) return std::string(to);
    std::string name(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// clang-format off
EM_JS(void, pulp_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

void check(EMSCRIPTEN_RESULT result, const char* what) {
    if (result < EMSCRIPTEN_RESULT_SUCCESS)
        throw std::runtime_error(std::string("cannot listen to the page's ") + what + " events");
}

}  // namespace

WebFrontEnd::WebFrontEnd(std::string canvas) : canvas_(std::move(canvas)) {
    // Sized first: the context's drawing buffer is then made once, at its real size.
    measure();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    // The renderer needs nothing beyond WebGL 2; turning every extension on costs start-up.
    attributes.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    if (context_ <= 0)
        throw std::runtime_error("this browser cannot give it WebGL 2 (its graphics may be off)");
    emscripten_webgl_make_context_current(context_);
    font_ = std::make_unique<render::FontAtlas>(render::FontAtlas::defaultFontPath());
    renderer_ = std::make_unique<render::Renderer>();
    renderer_->useFont(*font_);

    const char* c = canvas_.c_str();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    check(emscripten_set_touchstart_callback(c, this, EM_FALSE, onTouch), "touch");
    check(emscripten_set_touchmove_callback(c, this, EM_FALSE, onTouch), "touch");
    check(emscripten_set_touchend_callback(c, this, EM_FALSE, onTouch), "touch");
    check(emscripten_set_touchcancel_callback(c, this, EM_FALSE, onTouch), "touch");
    check(emscripten_set_mousedown_callback(c, this, EM_FALSE, onMouse), "mouse");
    // On the window: a drag that leaves the canvas still moves, and still ends.
    check(emscripten_set_mousemove_callback(window, this, EM_FALSE, onMouse), "mouse");
    check(emscripten_set_mouseup_callback(window, this, EM_FALSE, onMouse), "mouse");
    check(emscripten_set_keydown_callback(window, this, EM_FALSE, onKey), "key");
    check(emscripten_set_blur_callback(window, this, EM_FALSE, onBlur), "focus");
    check(emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility), "visibility");
    check(emscripten_set_webglcontextlost_callback(c, this, EM_FALSE, onContextLost), "WebGL");
    check(emscripten_set_webglcontextrestored_callback(c, this, EM_FALSE, onContextRestored),
          "WebGL");
    lastNow_ = emscripten_get_now();
}

WebFrontEnd::~WebFrontEnd() {
    emscripten_html5_remove_all_event_listeners();
    audio_.reset();
    renderer_.reset();
    emscripten_webgl_destroy_context(context_);
}

bool WebFrontEnd::pollEvents(platform::Runtime& rt) {
    if (runtime_ != &rt) {
        runtime_ = &rt;
        audio_ = std::make_unique<WebAudio>(rt.audio);
    }
    measure();
    if (screenWidth_ != rt.screen.width || screenHeight_ != rt.screen.height)
        rt.setScreenSize(screenWidth_, screenHeight_);
    for (auto& e : pending_) rt.input.queue(std::move(e));
    pending_.clear();
    return true;
}

double WebFrontEnd::frameDelta() {
    const double now = emscripten_get_now();
    const double wall = (now - lastNow_) / 1000.0;
    lastNow_ = now;
    if (firstFrame_) {
        firstFrame_ = false;
        return 1.0 / 60;
    }
    // A hidden tab gets no frames; coming back counts as a quarter second at most.
    return std::clamp(wall, 0.0, 0.25);
}

void WebFrontEnd::present(platform::Runtime& rt) {
    const bool drawn = draw(rt);
    // The light tick of every hand-over, on phones that can vibrate: one short buzz for a
    // frame's ticks, the way a selection tick feels.
    if (rt.haptics.ticksPlayed() != ticksFelt_) {
        ticksFelt_ = rt.haptics.ticksPlayed();
        pulp_vibrate(kTickMilliseconds);
    }
    for (const auto& path : rt.screenshots.take()) {
        std::string why = "nothing is drawn";
        if (drawn &&
            render::writePng(render::readFramebuffer(pixelWidth_, pixelHeight_), path, why)) {
            ++picturesWritten_;
            rt.log.info("screenshot saved: " + path.string());
        } else {
            rt.log.error("cannot write the screenshot " + path.string() + ": " + why);
        }
    }
}

bool WebFrontEnd::saveLastFrame(platform::Runtime& rt, const std::string& pngPath) {
    std::string why = "nothing is drawn";
    if (draw(rt) &&
        render::writePng(render::readFramebuffer(pixelWidth_, pixelHeight_), pngPath, why)) {
        ++picturesWritten_;
        return true;
    }
    rt.log.error("cannot write the picture " + pngPath + ": " + why);
    return false;
}

void WebFrontEnd::measure() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    if (cssWidth < 1 || cssHeight < 1) return;  // not laid out (yet): keep the last size
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const int pw = static_cast<int>(std::lround(cssWidth * ratio));
    const int ph = static_cast<int>(std::lround(cssHeight * ratio));
    if (pw != pixelWidth_ || ph != pixelHeight_) {
        emscripten_set_canvas_element_size(canvas_.c_str(), pw, ph);
        pixelWidth_ = pw;
        pixelHeight_ = ph;
    }
    screenWidth_ = static_cast<int>(std::lround(cssWidth));
    screenHeight_ = static_cast<int>(std::lround(cssHeight));
}

bool WebFrontEnd::draw(platform::Runtime& rt) {
    if (!renderer_) return false;  // the context is lost
    emscripten_webgl_make_context_current(context_);
    renderer_->draw(rt, pixelWidth_, pixelHeight_);
    return true;
}

// The page's y runs down from the top; the game's runs up from the bottom.
void WebFrontEnd::pointer(Kind kind, float x, float y) {
    if (kind == Kind::Down) held_ = true;
    if (kind == Kind::Up) held_ = false;
    last_ = {x, float(screenHeight_) - y};
    pending_.push_back({kind, last_, {}});
}

void WebFrontEnd::letGo() {
    finger_.reset();
    mouseHeld_ = false;
    if (!held_) return;
    held_ = false;
    pending_.push_back({Kind::Up, last_, {}});
}

EM_BOOL WebFrontEnd::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& f = *static_cast<WebFrontEnd*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !f.finger_ && !f.held_) {
            f.finger_ = t.identifier;
            f.pointer(Kind::Down, float(t.targetX), float(t.targetY));
            continue;
        }
        if (!f.finger_ || *f.finger_ != t.identifier) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            f.pointer(Kind::Move, float(t.targetX), float(t.targetY));
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            f.pointer(Kind::Up, float(t.targetX), float(t.targetY));
            f.finger_.reset();
        }
    }
    // Handled: the page neither scrolls nor zooms, and sends no mouse copies of the touch.
    return EM_TRUE;
}

EM_BOOL WebFrontEnd::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& f = *static_cast<WebFrontEnd*>(self);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (f.held_) return EM_TRUE;  // a finger has the pointer
        f.mouseHeld_ = true;
        // Down comes from the canvas (target coordinates), move and up from the window
        // (client coordinates).
        f.mouseOffset_ = {float(e->clientX - e->targetX), float(e->clientY - e->targetY)};
        f.pointer(Kind::Down, float(e->targetX), float(e->targetY));
        return EM_TRUE;
    }
    if (!f.mouseHeld_) return EM_FALSE;
    const float x = float(e->clientX) - f.mouseOffset_.x;
    const float y = float(e->clientY) - f.mouseOffset_.y;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        f.mouseHeld_ = false;
        f.pointer(Kind::Up, x, y);
    } else {
        f.pointer(Kind::Move, x, y);
    }
    return EM_FALSE;
}

EM_BOOL WebFrontEnd::onKey(int, const EmscriptenKeyboardEvent* e, void* self) {
    // Browser shortcuts (reload, copy, ...) are not the game's keys.
    if (e->repeat || e->ctrlKey || e->metaKey || e->altKey || e->key[0] == '\0') return EM_FALSE;
    static_cast<WebFrontEnd*>(self)->pending_.push_back({Kind::Key, {}, keyName(*e)});
    return EM_FALSE;
}

EM_BOOL WebFrontEnd::onBlur(int, const EmscriptenFocusEvent*, void* self) {
    // The release may never come once focus is gone: let go now, or the character walks on
    // by itself.
    static_cast<WebFrontEnd*>(self)->letGo();
    return EM_FALSE;
}

EM_BOOL WebFrontEnd::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto& f = *static_cast<WebFrontEnd*>(self);
    if (e->hidden) f.letGo();
    // No frames come while hidden: pause (and save) now, not at the next frame.
    if (f.runtime_) f.runtime_->setPaused(platform::PauseReason::Away, e->hidden);
    if (f.audio_) e->hidden ? f.audio_->suspend() : f.audio_->resume();
    return EM_FALSE;
}

EM_BOOL WebFrontEnd::onContextLost(int, const void*, void* self) {
    // Phones drop the context of a page in the background; the game goes on undrawn until the
    // browser gives it back. Its buffers, textures and shaders are gone with it: the renderer's
    // deletes go to the lost context, where they do nothing.
    static_cast<WebFrontEnd*>(self)->renderer_.reset();
    return EM_TRUE;
}

EM_BOOL WebFrontEnd::onContextRestored(int, const void*, void* self) {
    auto& f = *static_cast<WebFrontEnd*>(self);
    emscripten_webgl_make_context_current(f.context_);
    f.renderer_ = std::make_unique<render::Renderer>();
    f.renderer_->useFont(*f.font_);
    return EM_TRUE;
}

}  // namespace web
