/*
 * Converts between screen pixels and canvas units, and turns pointer presses into button clicks.
 * The conversions share scaleFactor() and the screen centre as origin, so screenToCanvas() and
 * canvasToScreen() undo each other. For clicks, update() remembers the button under the pointer
 * when it goes down and compares it with the topmost one on release, both found through hitArea().
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
constexpr float kSmallestScale = 1e-6f;  // keeps conversions finite on an empty screen

glm::vec2 screenPixels() {
    return {static_cast<float>(rt().screen.width), static_cast<float>(rt().screen.height)};
}
}  // namespace

float Canvas::scaleFactor(const glm::vec2& reference) {
    // The smaller ratio wins: a 1080 x 2400 screen with the default reference gives min(1, 1.25) =
    // 1, so size() is 1080 x 2400 units.
    const glm::vec2 s = screenPixels() / glm::max(reference, glm::vec2(kSmallestScale));
    return std::max(std::min(s.x, s.y), kSmallestScale);
}

glm::vec2 Canvas::size(const glm::vec2& reference) {
    return screenPixels() / scaleFactor(reference);
}

glm::vec2 Canvas::screenToCanvas(const glm::vec2& screen, const glm::vec2& reference) {
    return (screen - screenPixels() * 0.5f) / scaleFactor(reference);
}

glm::vec2 Canvas::canvasToScreen(const glm::vec2& canvas, const glm::vec2& reference) {
    return canvas * scaleFactor(reference) + screenPixels() * 0.5f;
}

glm::mat4 Canvas::canvasToScreenMatrix(const glm::vec2& reference) {
    const float k = scaleFactor(reference);
    const glm::vec2 centre = screenPixels() * 0.5f;
    // Scales first, then shifts to the centre, the same order as canvasToScreen().
    return glm::scale(glm::translate(glm::mat4(1.f), glm::vec3(centre, 0.f)), glm::vec3(k, k, 1.f));
}

Button* Canvas::pressedButton() const {
    // The press is kept as an id and looked up on each call, so no pointer is held between frames.
    return Ref<Button>::fromId(pressed_).get();
}

namespace {

// A button of `scene` that takes the pointer at `screen`, under some canvas.
const RectTransform* hitArea(const Button& b, const Scene& scene, const glm::vec2& screen) {
    const GameObject& o = b.gameObject();
    if (o.scene() != &scene || !o.activeInHierarchy() || !b.enabled() || !b.interactable)
        return nullptr;
    const RectTransform* r = o.getComponent<RectTransform>();
    return r && r->canvas() && r->containsScreenPoint(screen) ? r : nullptr;
}

}  // namespace

Button* Canvas::topmostButtonAt(const glm::vec2& screen) const {
    const Scene* scene = gameObject().scene();
    if (!scene) return nullptr;
    auto onThisCanvas = [&](const Button& b) {
        const RectTransform* r = hitArea(b, *scene, screen);
        // The nearest canvas must be this one, so a button on a nested canvas is left to that
        // canvas and is not clicked twice.
        return r && r->canvas() == this && b.gameObject().isDescendantOf(gameObject());
    };
    // Buttons are few and seldom overlap: only two hits need the tree to say which is on top.
    Button* top = nullptr;
    int hits = 0;
    Button::forEachInstance([&](Button& b) {
        if (onThisCanvas(b) && ++hits == 1) top = &b;
    });
    if (hits <= 1) return top;
    // Later in tree order is drawn later, so on top: the last hit wins.
    for (Button* b : scene->findComponents<Button>())
        if (onThisCanvas(*b)) top = b;
    return top;
}

bool Canvas::anyButtonAt(const Scene& scene, const glm::vec2& screen) {
    bool any = false;
    // After the first hit the short circuit skips further hit tests, though the loop still runs
    // through the instances.
    Button::forEachInstance([&](const Button& b) { any = any || hitArea(b, scene, screen); });
    return any;
}

void Canvas::update() {
    const Input& in = rt().input;
    const glm::vec2 at = in.pointerPosition();
    // Down is handled before release, so a press and release seen in the same update still click.
    // A press on no button stores an empty id, replacing an earlier one.
    if (in.pointerWentDown()) {
        Button* b = topmostButtonAt(at);
        pressed_ = b ? static_cast<Object*>(b)->id() : ObjectId{};
    }
    if (in.pointerReleased()) {
        Button* pressed = pressedButton();
        // Cleared before click(), so the handler already finds no pressed button, and a release
        // elsewhere forgets the press too.
        pressed_ = {};
        if (pressed && pressed == topmostButtonAt(at)) pressed->click();
    }
}

}  // namespace platform
