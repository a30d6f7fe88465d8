#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace shared {

// What the whole game reads and writes of the heads-up display: the end-screen flag that
// holds the joystick and the walking, and the coin text and icon that the wallet updates.
// This is the static half of the display component UI_Manager (shell), which derives from it
// and fills it at its Init, so UI_Manager::InUI and DisplayState::InUI are one flag; code below
// the shell reaches them here. The coin icon is child 0 of the coin text's parent.
struct DisplayState {
    static inline platform::Ref<platform::Text> CoinText;
    static inline bool InUI = false;

    static void coin(const std::string& text);
    static void coinScale(const glm::vec3& scale);

    static void resetStatics() {
        CoinText.reset();
        InUI = false;
    }
};

}  // namespace shared
