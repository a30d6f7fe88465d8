#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
constexpr float kSmallestScale = 1e-6f;  // keeps conversions finite on an empty screen

glm::vec2 screenSize() {
    return {static_cast<float>(rt().screen.width), static_cast<float>(rt().screen.height)};
}
}  // namespace

float Canvas::scaleFactor() {
    const glm::vec2 s = screenSize() / kReferenceResolution;
    return std::max(std::min(s.x, s.y), kSmallestScale);
}

glm::vec2 Canvas::size() {
    return screenSize() / scaleFactor();
}

glm::vec2 Canvas::screenToCanvas(const glm::vec2& screen) {
    return (screen - screenSize() * 0.5f) / scaleFactor();
}

glm::vec2 Canvas::canvasToScreen(const glm::vec2& canvas) {
    return canvas * scaleFactor() + screenSize() * 0.5f;
}

Button* Canvas::pressedButton() const {
    return Ref<Button>::fromId(pressed_).get();
}

Button* Canvas::topmostButtonAt(const glm::vec2& screen) const {
    // Later in tree order is drawn later, so on top: the last hit wins.
    Button* top = nullptr;
    for (Button* b : gameObject().scene() ? gameObject().scene()->findComponents<Button>()
                                          : std::vector<Button*>{}) {
        if (!b->enabled() || !b->interactable) continue;
        const GameObject& o = b->gameObject();
        if (!o.isDescendantOf(gameObject())) continue;
        const RectTransform* r = o.getComponent<RectTransform>();
        if (!r || r->canvas() != this) continue;
        if (r->containsScreenPoint(screen)) top = b;
    }
    return top;
}

void Canvas::update() {
    const Input& in = rt().input;
    const glm::vec2 at = in.pointerPosition();
    if (in.pointerWentDown()) {
        Button* b = topmostButtonAt(at);
        pressed_ = b ? static_cast<Object*>(b)->id() : ObjectId{};
    }
    if (in.pointerReleased()) {
        Button* pressed = pressedButton();
        pressed_ = {};
        if (pressed && pressed == topmostButtonAt(at)) pressed->click();
    }
}

}  // namespace platform
