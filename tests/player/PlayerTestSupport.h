#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/UI_Control.h"
#include "shell/ShellTestSupport.h"

namespace player_test {

// A fixed step per frame keeps "per physics tick" and "per frame" the same in these tests.
inline constexpr double kTick = 0.02;

// The default 540 x 960 screen: on the rig's canvas (made for 1080 x 1920) one canvas unit is
// half a pixel.
using shell_test::quiet;

// Pointer events in screen pixels, origin bottom-left.
inline void down(platform::Runtime& r, glm::vec2 p) {
    r.input.queue({platform::InputEvent::Kind::Down, p, {}});
}
inline void moveTo(platform::Runtime& r, glm::vec2 p) {
    r.input.queue({platform::InputEvent::Kind::Move, p, {}});
}
inline void up(platform::Runtime& r) {
    r.input.queue({platform::InputEvent::Kind::Up, {}, {}});
}

// Canvas at the screen centre with the joystick on it: ring (child 0) and knob (child 1),
// both hidden, as the display holds them.
struct JoystickRig {
    platform::GameObject* canvas = nullptr;
    platform::GameObject* joystick = nullptr;
    player::UI_Control* control = nullptr;

    explicit JoystickRig(platform::Runtime& r) {
        app::registerAllComponents();
        canvas = &r.scene.createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
        canvas->addComponent<platform::RectTransform>();
        joystick = &r.scene.createObject("Joystick", canvas);
        for (const char* name : {"Ring", "Knob"}) {
            platform::GameObject& part = r.scene.createObject(name, joystick);
            part.addComponent<platform::RectTransform>();
            part.setActive(false);
        }
        control = &joystick->addComponent<player::UI_Control>();
    }

    platform::GameObject& ring() const { return *joystick->child(0); }
    platform::GameObject& knob() const { return *joystick->child(1); }
};

}  // namespace player_test
