#pragma once

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Camera.h"

namespace platform {

class Button;

// A screen-space user interface, drawn over the 3D scene.
//
// Canvas units: the layout is made for a 1080 x 1920 (portrait) screen. On any screen one
// canvas unit is scaleFactor() = min(width / 1080, height / 1920) pixels, so the whole
// 1080 x 1920 reference area always fits on the screen, centred; a screen of another shape
// shows more canvas on the long side (size() is the screen in canvas units).
// Canvas space has its origin at the centre of the screen, x right, y up.
//
// The canvas's own object is the root rectangle: it covers the screen whatever its Transform
// says, and its children are placed relative to its centre (see RectTransform). Widgets are
// drawn in tree order, later ones on top. Canvases draw by increasing `sortOrder`, then in
// tree order.
//
// Clicks: every frame (update) the canvas checks the pointer against its buttons, topmost
// first; a button clicks when the pointer went down on it and is released over it
// (see Button).
//
// | field          | type        | default | meaning                                          |
// |----------------|-------------|---------|--------------------------------------------------|
// | `canvasCamera` | Ref<Camera> | null    | the user-interface camera the game reads; a       |
// |                |             |         | screen-space canvas fills the screen, so the      |
// |                |             |         | conversions here do not depend on it             |
// | `sortOrder`    | int         | 0       | draw order among canvases                        |
class Canvas : public Component {
  public:
    static constexpr glm::vec2 kReferenceResolution{1080.f, 1920.f};

    Ref<Camera> canvasCamera;
    int sortOrder = 0;

    // Pixels per canvas unit on the current screen (rt().screen).
    static float scaleFactor();
    // The screen in canvas units (at least 1080 x 1920).
    static glm::vec2 size();
    // Screen pixels (origin bottom-left) to canvas space (origin at the screen centre), and back.
    static glm::vec2 screenToCanvas(const glm::vec2& screen);
    static glm::vec2 canvasToScreen(const glm::vec2& canvas);

    // The button that took the current press, or null.
    Button* pressedButton() const;

    void update() override;

    static void describe(Fields<Canvas>& f) {
        f.field("canvasCamera", &Canvas::canvasCamera).field("sortOrder", &Canvas::sortOrder);
    }

  private:
    Button* topmostButtonAt(const glm::vec2& screen) const;
    ObjectId pressed_{};
};

}  // namespace platform
