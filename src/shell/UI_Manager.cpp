/*
 * Opens and closes the end screen, keeping InUI in step with it, and hands the coin text to the
 * shared display state. The button clears the flag and hides the screen before it asks for the
 * next level.
 */
#include "shell/UI_Manager.h"

#include "shell/M_Level.h"
#include "shell/Sounds.h"

namespace shell {

void UI_Manager::Init() {
    if (player::UI_Control* joystick = UI_Control.get()) joystick->Init();
    CoinText = coinText;
}

void UI_Manager::EndUI() {
    if (platform::GameObject* screen = endUI.get()) screen->setActive(true);
    InUI = true;
    playSound(sound::kLevelComplete);
}

void UI_Manager::EndBtnClick() {
    playSound(sound::kButton);
    InUI = false;
    if (platform::GameObject* screen = endUI.get()) screen->setActive(false);
    M_Level::NextLevel();
}

}  // namespace shell
