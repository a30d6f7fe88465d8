#include "shell/UI_Manager.h"

#include "shell/M_Level.h"

namespace shell {

void UI_Manager::Init() {
    if (player::UI_Control* joystick = UI_Control.get()) joystick->Init();
    CoinText = coinText;
}

void UI_Manager::coin(const std::string& text) {
    if (platform::Text* t = CoinText.get()) t->text = text;
}

void UI_Manager::coinScale(const glm::vec3& scale) {
    platform::Text* t = CoinText.get();
    platform::GameObject* parent = t ? t->gameObject().parent() : nullptr;
    if (platform::GameObject* icon = parent ? parent->child(0) : nullptr)
        icon->transform().setLocalScale(scale);
}

void UI_Manager::EndUI() {
    if (platform::GameObject* screen = endUI.get()) screen->setActive(true);
    InUI = true;
}

void UI_Manager::EndBtnClick() {
    InUI = false;
    if (platform::GameObject* screen = endUI.get()) screen->setActive(false);
    M_Level::NextLevel();
}

}  // namespace shell
