#include "player/register.h"

#include "platform/registry/ComponentRegistry.h"
#include "player/FixDir.h"
#include "player/PlayerMove.h"
#include "player/UI_Control.h"
#include "shell/UI_Manager.h"

namespace player {

void registerComponents() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<UI_Control>("UI_Control");
    registry.add<PlayerMove>("PlayerMove");
    registry.add<FixDir>("FixDir");
    // The display publishes whatever joystick object its scene names; it gets the control
    // here if the scene did not give it one.
    shell::UI_Manager::joystickPublisher = [](platform::GameObject& joystick) {
        UI_Control* control = joystick.getComponent<UI_Control>();
        if (!control) control = &joystick.addComponent<UI_Control>();
        control->Init();
    };
}

}  // namespace player
