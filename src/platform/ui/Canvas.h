#pragma once

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Camera.h"

namespace platform {

class Button;
class Scene;

// A screen-space user interface, drawn over the 3D scene.
//
// Canvas units: the layout is made for a screen of `referenceResolution` (1080 x 1920,
// portrait, unless the scene says otherwise). On any screen one canvas unit is scale() =
// min(width / reference width, height / reference height) pixels, so the whole reference area
// always fits on the screen, centred; a screen of another shape shows more canvas on the long
// side (screenSize() is the screen in canvas units). Canvas space has its origin at the centre
// of the screen, x right, y up.
//
// The canvas's own object is the root rectangle: it covers the screen whatever its Transform
// says, and its children are placed relative to its centre (see RectTransform). A canvas inside
// another is drawn as part of the outer one, in tree order, and measures its own children in
// its own units: a widget that needs another scale than the rest of the display (the joystick)
// sits on a canvas of its own. Widgets are drawn in tree order, later ones on top. Canvases
// draw by increasing `sortOrder`, then in tree order.
//
// Clicks: every frame (update) the canvas checks the pointer against its buttons, topmost
// first; a button clicks when the pointer went down on it and is released over it
// (see Button).
//
// | field                 | type        | default      | meaning                             |
// |-----------------------|-------------|--------------|-------------------------------------|
// | `canvasCamera`        | Ref<Camera> | null         | the user-interface camera the game   |
// |                       |             |              | reads; a screen-space canvas fills   |
// |                       |             |              | the screen, so the conversions here  |
// |                       |             |              | do not depend on it                  |
// | `sortOrder`           | int         | 0            | draw order among canvases            |
// | `referenceResolution` | vec2        | [1080, 1920] | the screen the layout is made for    |
class Canvas : public Component {
  public:
    static constexpr glm::vec2 kReferenceResolution{1080.f, 1920.f};

    Ref<Camera> canvasCamera;
    int sortOrder = 0;
    glm::vec2 referenceResolution = kReferenceResolution;

    // Pixels per canvas unit on the current screen (rt().screen), for a layout made for
    // `reference`.
    static float scaleFactor(const glm::vec2& reference = kReferenceResolution);
    // The screen in canvas units (at least `reference`).
    static glm::vec2 size(const glm::vec2& reference = kReferenceResolution);
    // Screen pixels (origin bottom-left) to canvas space (origin at the screen centre), and back.
    static glm::vec2 screenToCanvas(const glm::vec2& screen,
                                    const glm::vec2& reference = kReferenceResolution);
    static glm::vec2 canvasToScreen(const glm::vec2& canvas,
                                    const glm::vec2& reference = kReferenceResolution);
    // Canvas space (z ignored) to screen pixels, for a layout made for `reference`.
    static glm::mat4 canvasToScreenMatrix(const glm::vec2& reference = kReferenceResolution);

    // The same for this canvas's own reference resolution.
    float scale() const { return scaleFactor(referenceResolution); }
    glm::vec2 screenSize() const { return size(referenceResolution); }
    glm::mat4 toScreenMatrix() const { return canvasToScreenMatrix(referenceResolution); }

    // Whether an active, interactable button of any canvas lies under the screen point.
    static bool anyButtonAt(const Scene& scene, const glm::vec2& screen);

    // The button that took the current press, or null.
    Button* pressedButton() const;

    void update() override;

    static void describe(Fields<Canvas>& f) {
        f.field("canvasCamera", &Canvas::canvasCamera)
            .field("sortOrder", &Canvas::sortOrder)
            .field("referenceResolution", &Canvas::referenceResolution);
    }

  private:
    Button* topmostButtonAt(const glm::vec2& screen) const;
    ObjectId pressed_{};
};

}  // namespace platform
