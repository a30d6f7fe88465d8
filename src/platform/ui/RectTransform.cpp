/*
 * Places user-interface rectangles by composing matrices from local space to canvas space to
 * screen pixels, and inverts the result for hit tests and for placing an object at a pixel.
 * uiLocalToCanvasMatrix() climbs the parents and stops at the nearest Canvas, which is also the
 * one that supplies the pixel scale, so both halves must agree on that canvas. Nothing is cached:
 * each query rebuilds the chain from the current transforms.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

// Inverts the flat part of a local-to-screen matrix for a point in the local z = 0 plane.
std::optional<glm::vec2> screenToLocal(const glm::mat4& localToScreen, const glm::vec2& screen) {
    // Columns a and b are the screen images of the local x and y axes, t that of the origin. The
    // code solves a * x + b * y = screen - t by Cramer's rule: with a = (0.5, 0), b = (0, 0.5) and
    // d = (50, 0), det is 0.25 and the result is (100, 0).
    const glm::vec2 a(localToScreen[0]);
    const glm::vec2 b(localToScreen[1]);
    const glm::vec2 t(localToScreen[3]);
    const float det = a.x * b.y - b.x * a.y;
    // The determinant vanishes when the rectangle is scaled to nothing or turned edge-on; dividing
    // by it would give infinities or NaN.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    const glm::vec2 d = screen - t;
    return glm::vec2((d.x * b.y - b.x * d.y) / det, (a.x * d.y - d.x * a.y) / det);
}

}  // namespace

glm::mat4 uiCanvasToScreenMatrix(const GameObject& object) {
    const Canvas* canvas = object.getComponentInParent<Canvas>();
    return canvas ? canvas->toScreenMatrix() : Canvas::canvasToScreenMatrix();
}

glm::mat4 uiLocalToCanvasMatrix(const GameObject& object) {
    // Ends the recursion. The canvas object's own Transform is left out, so a nested canvas is
    // centred on the screen wherever its parents are.
    if (object.getComponent<Canvas>()) return glm::mat4(1.f);
    const GameObject* parent = object.parent();
    if (!parent || !parent->getComponentInParent<Canvas>()) return glm::mat4(1.f);

    const Transform& t = object.transform();
    const glm::vec3 p = t.localPosition();
    // Read right to left: scale, then rotate, then move.
    glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(p.x, p.y, 0.f)) *
                  glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.f), t.localScale());
    if (const RectTransform* r = object.getComponent<RectTransform>()) {
        // Shifts the origin from the pivot to the rectangle's centre: pivot (0, 0) and size 100 x
        // 40 give (50, 20). Being applied before m, the shift is scaled and turned too, which
        // keeps the pivot fixed at the object's position.
        const glm::vec2 toCentre = (glm::vec2(0.5f) - r->pivot) * r->size();
        m = glm::translate(m, glm::vec3(toCentre, 0.f));
    }
    return uiLocalToCanvasMatrix(*parent) * m;
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition());
}

void RectTransform::setAnchoredPosition(const glm::vec2& p) {
    transform().setLocalPosition({p.x, p.y, transform().localPosition().z});
}

glm::vec2 RectTransform::size() const {
    if (const Canvas* own = gameObject().getComponent<Canvas>()) return own->screenSize();
    return sizeDelta;
}

Canvas* RectTransform::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

glm::mat4 RectTransform::localToCanvasMatrix() const {
    return uiLocalToCanvasMatrix(gameObject());
}

glm::mat4 RectTransform::localToScreenMatrix() const {
    return uiCanvasToScreenMatrix(gameObject()) * localToCanvasMatrix();
}

ScreenRect RectTransform::screenRect() const {
    const glm::mat4 m = localToScreenMatrix();
    const glm::vec2 h = size() * 0.5f;
    // Starts inside out, so the first corner sets both bounds. All four corners are needed because
    // a turned rectangle can have its extremes at any of them.
    ScreenRect r{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const glm::vec2 corner :
         {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)}) {
        const glm::vec2 s(m * glm::vec4(corner, 0.f, 1.f));
        r.min = glm::min(r.min, s);
        r.max = glm::max(r.max, s);
    }
    return r;
}

std::optional<glm::vec2> RectTransform::screenPointToLocalPoint(const glm::vec2& screen) const {
    return screenToLocal(localToScreenMatrix(), screen);
}

bool RectTransform::containsScreenPoint(const glm::vec2& screen) const {
    const auto local = screenPointToLocalPoint(screen);
    if (!local) return false;
    const glm::vec2 h = size() * 0.5f;
    // Testing in local space follows the turned shape itself, not its wider screen bounds. Points
    // on the edge count as inside.
    return std::abs(local->x) <= h.x && std::abs(local->y) <= h.y;
}

void RectTransform::setScreenPosition(const glm::vec2& screen) {
    const GameObject* parent = gameObject().parent();
    const glm::mat4 parentToCanvas = parent ? uiLocalToCanvasMatrix(*parent) : glm::mat4(1.f);
    // Solved in the parent's space, because the local position is measured there; the object's own
    // rotation and scale play no part. If the parent is collapsed, the position stays as it was.
    if (const auto p = screenToLocal(uiCanvasToScreenMatrix(gameObject()) * parentToCanvas, screen))
        setAnchoredPosition(*p);
}

}  // namespace platform
