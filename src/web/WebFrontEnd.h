#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <emscripten/html5.h>
#include <glm/vec2.hpp>

#include "platform/FrontEnd.h"
#include "platform/services/Input.h"
#include "web/WebAudio.h"

namespace render {
class FontAtlas;
class Renderer;
}  // namespace render

namespace web {

// The browser front end: a WebGL 2 context on the page's canvas, drawn by the same OpenGL ES
// 3.0 renderer as the desktop window, and the page's touch, mouse and key events as input.
//
// The screen the game sees is the canvas's size in CSS pixels; its drawing buffer has that size
// times the device pixel ratio, so the picture is sharp on a phone, but at most kMaxPixelRatio
// times: a phone at a ratio of 3 fills 2.25 times the pixels for a difference few eyes see,
// and software GL draws a frame in about four times as long. The first finger to touch
// the canvas is the pointer until it lifts (more fingers are ignored); the left mouse button is
// the pointer too, followed outside the canvas while held. Keys go to the input latch by
// upper-case name, as the window's do. Losing focus or hiding the page lets the pointer go.
// The game's haptic ticks make a phone that can vibrate buzz briefly. Its sounds play through
// Web Audio from the first frame, heard once the page has been touched. Hiding the page pauses
// the game (which saves) and its sound until the page shows again.
class WebFrontEnd final : public platform::FrontEnd {
  public:
    // `canvas` is a CSS selector. Throws std::runtime_error when WebGL 2 is not available or the
    // font cannot be read.
    explicit WebFrontEnd(std::string canvas = "#canvas");
    ~WebFrontEnd() override;
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    bool pollEvents(platform::Runtime& rt) override;
    double frameDelta() override;
    void present(platform::Runtime& rt) override;
    bool saveLastFrame(platform::Runtime& rt, const std::string& pngPath) override;

    // The canvas's size in CSS pixels when last measured (made, and at every pollEvents).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Pictures written so far (screenshots of the P key): files to persist.
    int picturesWritten() const { return picturesWritten_; }

  private:
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onBlur(int type, const EmscriptenFocusEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL onContextLost(int type, const void* reserved, void* self);
    static EM_BOOL onContextRestored(int type, const void* reserved, void* self);

    static constexpr double kMaxPixelRatio = 2;
    // Fits the drawing buffer to the canvas's size at the device pixel ratio (capped).
    void measure();
    // False while the context is lost.
    bool draw(platform::Runtime& rt);
    // `x`, `y`: CSS pixels from the canvas's top-left corner.
    void pointer(platform::InputEvent::Kind kind, float x, float y);
    void letGo();

    std::string canvas_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<render::FontAtlas> font_;
    std::unique_ptr<render::Renderer> renderer_;  // none while the context is lost
    int pixelWidth_ = 0, pixelHeight_ = 0;
    int screenWidth_ = 540, screenHeight_ = 960;
    double lastNow_ = 0;
    bool firstFrame_ = true;

    // The page's events arrive between frames; they join the runtime's input at pollEvents.
    std::vector<platform::InputEvent> pending_;
    std::optional<int> finger_;
    bool mouseHeld_ = false;
    glm::vec2 mouseOffset_{0.f};  // the canvas's corner in client coordinates, at the press
    bool held_ = false;
    glm::vec2 last_{0.f};
    int picturesWritten_ = 0;
    long long ticksFelt_ = 0;  // the haptic ticks played so far, as last turned into a buzz
    // Both from the first pollEvents: the runtime is made after the front end.
    platform::Runtime* runtime_ = nullptr;
    std::unique_ptr<WebAudio> audio_;
};

}  // namespace web
