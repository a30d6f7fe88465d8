#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "player/UI_Control.h"
#include "shared/DisplayState.h"

namespace shell {

// The heads-up display: level number, coin balance, the end screen, and the flag that tells
// the joystick and the movement to ignore the pointer while the end screen is up. Its statics
// (InUI, CoinText, coin, coinScale) are shared::DisplayState's, reachable from every folder.
class UI_Manager : public platform::Component, public shared::DisplayState {
  public:
    platform::Ref<player::UI_Control> UI_Control;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::GameObject> endUI;

    // Publishes the joystick and the coin text.
    void Init();
    void EndUI();
    void EndBtnClick();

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
