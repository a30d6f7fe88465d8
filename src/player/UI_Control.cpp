#include "player/UI_Control.h"

#include <glm/geometric.hpp>

#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "shared/DisplayState.h"

namespace player {
namespace {

platform::RectTransform* rectOf(platform::GameObject* object) {
    return object ? object->getComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

void UI_Control::Init() {
    ui_Control = this;
}

// Published at creation as well, so the joystick works before (or without) the display's own
// initialisation.
void UI_Control::awake() {
    Init();
}

// The nearest canvas above the joystick (its own, nested in the display's): the pointer must
// be measured in the same units as the ring and knob are placed in.
void UI_Control::start() {
    platform::Canvas* canvas = gameObject().getComponentInParent<platform::Canvas>();
    cvsRect = canvas ? rectOf(&canvas->gameObject()) : nullptr;
    UICamera = canvas ? canvas->canvasCamera.get() : nullptr;
    circle = rectOf(gameObject().child(1));
    bigCircle = rectOf(gameObject().child(0));
}

void UI_Control::update() {
    if (shared::DisplayState::InUI) {
        CloseControl();
        return;
    }
    const auto& input = platform::rt().input;
    // A press on a button is the button's; a paused game takes no steering.
    if (platform::rt().paused() || input.pressOnButton()) {
        speed = 0.f;
        CloseControl();
        return;
    }
    if (input.pointerHeld()) FixPos();
    if (input.pointerReleased()) {
        speed = 0.f;
        CloseControl();
    }
}

void UI_Control::FixPos() {
    platform::RectTransform* ring = bigCircle.get();
    platform::RectTransform* knob = circle.get();
    if (!ring || !knob) return;
    const glm::vec2 screen = platform::rt().input.pointerPosition();
    // Fallback in default canvas units, used when there is no canvas rectangle or it cannot be
    // inverted.
    glm::vec2 local = platform::Canvas::screenToCanvas(screen);
    if (platform::RectTransform* canvas = cvsRect.get())
        if (auto converted = canvas->screenPointToLocalPoint(screen)) local = *converted;
    // Used directly as the local position of ring and knob, which is right only while the objects
    // between them and the canvas add no offset, turn or scale.
    const glm::vec3 p(local, 0.f);

    platform::Transform& ringTransform = ring->transform();
    platform::Transform& knobTransform = knob->transform();
    // The ring moves only on the press, so its centre stays the fixed origin for the whole drag.
    if (platform::rt().input.pointerWentDown()) {
        ringTransform.setLocalPosition(p);
        ring->gameObject().setActive(true);
        knob->gameObject().setActive(true);
    }
    const glm::vec3 centre = ringTransform.localPosition();
    const float d = glm::distance(p, centre);
    // At half the radius speed is 0.5; at or beyond the radius it is 1 and the knob stops on the
    // rim. A zero distance takes the first branch, which keeps normalize() from dividing by zero.
    if (d < kRadius) {
        knobTransform.setLocalPosition(p);
        speed = d / kRadius;
    } else {
        speed = 1.f;
        knobTransform.setLocalPosition(centre + glm::normalize(p - centre) * kRadius);
    }
    dir = knobTransform.localPosition() - centre;
}

void UI_Control::CloseControl() {
    // Goes through the children, not the stored refs, so it also works before start().
    for (std::size_t i = 0; i < 2; ++i) {
        if (platform::GameObject* part = gameObject().child(i)) {
            part->setActive(false);
            part->transform().setLocalPosition(glm::vec3(0.f));
        }
    }
}

}  // namespace player
