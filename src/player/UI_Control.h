#pragma once

#include <glm/glm.hpp>

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

namespace player {

// The floating joystick: hidden until the screen is touched, then a ring where the touch
// began and a knob that follows the finger, at most `kRadius` canvas units from the ring's
// centre. Child 0 is the ring, child 1 the knob. The units are those of the canvas it sits on:
// in the display that is a canvas of its own, made for a 400-unit-wide screen, so full speed
// comes after a drag of a tenth of a portrait screen's width; the ring's drawn radius is kRadius.
class UI_Control : public platform::Component {
  public:
    static constexpr float kRadius = 40.f;
    // Canvas units to the walking direction: a full deflection gives a length of 0.8.
    static constexpr float kDirScale = 0.02f;

    struct RunState {
        platform::Ref<UI_Control> ui_Control;
    };
    static constexpr platform::InContext<&RunState::ui_Control> ui_Control{};

    platform::Ref<platform::RectTransform> cvsRect;
    platform::Ref<platform::Camera> UICamera;
    platform::Ref<platform::RectTransform> circle;
    platform::Ref<platform::RectTransform> bigCircle;
    glm::vec3 dir{0.f};
    float speed = 0.f;

    void Init();
    // Knob offset scaled to the walking direction; x screen-right, y screen-up, z 0.
    glm::vec3 GetDir() const { return dir * kDirScale; }
    // One step of pointer tracking.
    void FixPos();
    // Hides the ring and knob and puts them back at the joystick's origin; keeps `dir`.
    void CloseControl();

    void awake() override;
    void start() override;
    void update() override;

    static void describe(platform::Fields<UI_Control>& f) {
        f.field("cvsRect", &UI_Control::cvsRect)
            .field("UICamera", &UI_Control::UICamera)
            .field("circle", &UI_Control::circle)
            .field("bigCircle", &UI_Control::bigCircle)
            .field("dir", &UI_Control::dir)
            .field("speed", &UI_Control::speed);
    }
};

}  // namespace player
