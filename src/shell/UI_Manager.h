#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "player/UI_Control.h"

namespace shell {

// The heads-up display: level number, coin balance, the end screen, and the flag that tells
// the joystick and the movement to ignore the pointer while the end screen is up.
// The coin icon is child 0 of the coin text's parent.
class UI_Manager : public platform::Component {
  public:
    platform::Ref<player::UI_Control> UI_Control;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::GameObject> endUI;

    static inline platform::Ref<platform::Text> CoinText;
    static inline bool InUI = false;

    // Publishes the joystick and the coin text.
    void Init();
    static void coin(const std::string& text);
    static void coinScale(const glm::vec3& scale);
    void EndUI();
    void EndBtnClick();

    static void resetStatics() {
        CoinText.reset();
        InUI = false;
    }

    static void describe(platform::Fields<UI_Manager>& f) {
        f.field("UI_Control", &UI_Manager::UI_Control)
            .field("levelText", &UI_Manager::levelText)
            .field("coinText", &UI_Manager::coinText)
            .field("endUI", &UI_Manager::endUI)
            .method("EndUI", &UI_Manager::EndUI)
            .method("EndBtnClick", &UI_Manager::EndBtnClick);
    }
};

}  // namespace shell
