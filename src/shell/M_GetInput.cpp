/*
 * Checks three keys through the runtime's input and calls the coin, level and screenshot code
 * directly, needing no component instance.
 */
#include "shell/M_GetInput.h"

#include "platform/Runtime.h"
#include "progress/M_Coin.h"
#include "shell/M_Level.h"
#include "shell/ScreenshotTool.h"

namespace shell {

void M_GetInput::UpdateInput() {
    const platform::Input& input = platform::rt().input;
    if (input.keyWentDown("C")) progress::M_Coin::GetCoin(100);
    if (input.keyWentDown("N")) M_Level::NextLevel();
    if (input.keyWentDown("P")) takeScreenshot();
}

}  // namespace shell
