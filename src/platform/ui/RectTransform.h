#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"

namespace platform {

class Canvas;

// Screen-space bounds of a rectangle, in pixels (origin bottom-left).
struct ScreenRect {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
};

// The rectangle of a user-interface object under a Canvas, in canvas units.
//
// One rule for placement: the object's Transform IS its 2D placement. Its local position x, y
// is the anchored position, in canvas units, from the centre of the parent's rectangle (the
// parent's local origin); z is ignored. Local rotation turns it (about z for a flat turn) and
// local scale scales it and its children. So game code that sets transform().localPosition of
// a UI object moves it, and anchoredPosition() is only a view of the same numbers. An object
// under the canvas without a RectTransform places its children by the same rule, as a
// zero-sized rectangle.
//
// Local space of a rectangle: canvas units with the origin at the rectangle's centre, which is
// where its children are anchored. The pivot is the point of the rectangle that sits at the
// object's position: (0.5, 0.5) the centre (default), (0, 0) the bottom-left corner.
//
// The canvas's own RectTransform (on the Canvas object) covers the screen: its size is the
// canvas's screenSize(), its centre the screen centre, whatever its fields say. Canvas units are
// those of the nearest canvas on the object or above.
//
// | field       | type | default    | meaning                                     |
// |-------------|------|------------|---------------------------------------------|
// | `sizeDelta` | vec2 | [100, 100] | width, height in canvas units               |
// | `pivot`     | vec2 | [0.5, 0.5] | the point of the rect at the object position|
class RectTransform : public Component {
  public:
    glm::vec2 sizeDelta{100.f, 100.f};
    glm::vec2 pivot{0.5f, 0.5f};

    // The object's local position x, y.
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(const glm::vec2& p);  // keeps the local z

    // Width and height in canvas units (the canvas size for the canvas's own rectangle).
    glm::vec2 size() const;
    // The canvas this rectangle is drawn on (the nearest on the object or above), or null.
    Canvas* canvas() const;

    // Maps this rectangle's local space (canvas units, origin at its centre) to canvas space
    // (origin at the screen centre). The rectangle itself spans -size()/2 .. +size()/2.
    glm::mat4 localToCanvasMatrix() const;
    // Local space to screen pixels: what the renderer draws the widget with.
    glm::mat4 localToScreenMatrix() const;
    // Axis-aligned screen bounds of the (possibly turned) rectangle.
    ScreenRect screenRect() const;

    // A screen pixel in this rectangle's local space (canvas units from its centre); empty
    // when the rectangle is scaled to nothing. The user-interface camera is not needed: a
    // screen-space canvas fills the screen.
    std::optional<glm::vec2> screenPointToLocalPoint(const glm::vec2& screen) const;
    bool containsScreenPoint(const glm::vec2& screen) const;
    // Moves the object so its pivot sits on a screen pixel (sets its local x, y).
    void setScreenPosition(const glm::vec2& screen);

    static void describe(Fields<RectTransform>& f) {
        f.field("sizeDelta", &RectTransform::sizeDelta).field("pivot", &RectTransform::pivot);
    }
};

// Local space of any object under a canvas (canvas units, origin at its rectangle's centre)
// to canvas space; the identity for the canvas object, and for an object under no canvas.
glm::mat4 uiLocalToCanvasMatrix(const GameObject& object);
// Canvas space to screen pixels for the canvas an object is drawn on (the nearest on the object
// or above; the default layout for an object under no canvas).
glm::mat4 uiCanvasToScreenMatrix(const GameObject& object);

}  // namespace platform
