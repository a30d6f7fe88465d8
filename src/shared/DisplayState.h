#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/context/InContext.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace shared {

// What the whole game reads and writes of the heads-up display: the end-screen flag that
// holds the joystick and the walking, and the coin text and icon that the wallet updates.
// This is the static half of the display component UI_Manager (shell), which derives from it
// and fills it at its Init, so UI_Manager::InUI and DisplayState::InUI are one flag; code below
// the shell reaches them here. The coin icon is child 0 of the coin text's parent.
struct DisplayState {
    struct RunState {
        platform::Ref<platform::Text> CoinText;
        bool InUI = false;
    };
    static constexpr platform::InContext<&RunState::CoinText> CoinText{};
    static constexpr platform::InContext<&RunState::InUI> InUI{};

    static void coin(const std::string& text);
    static void coinScale(const glm::vec3& scale);
};

}  // namespace shared
