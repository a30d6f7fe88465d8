#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace shell {

// The pause button on the display and the panel it opens: sound, music and vibration
// switches and Resume. While the panel is up the game stands still (the runtime's pause, not
// the game's time scale); the button hides while the end screen is up, which has its own.
// The switches are the services' own settings, so they outlive a level change.
class SettingsPanel : public platform::Component {
  public:
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::GameObject> openButton;
    platform::Ref<platform::Text> soundText;
    platform::Ref<platform::Text> musicText;
    platform::Ref<platform::Text> vibrationText;

    void Open();
    void Resume();
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();

    void start() override;
    void update() override;

    static void describe(platform::Fields<SettingsPanel>& f) {
        f.field("panel", &SettingsPanel::panel)
            .field("openButton", &SettingsPanel::openButton)
            .field("soundText", &SettingsPanel::soundText)
            .field("musicText", &SettingsPanel::musicText)
            .field("vibrationText", &SettingsPanel::vibrationText)
            .method("Open", &SettingsPanel::Open)
            .method("Resume", &SettingsPanel::Resume)
            .method("ToggleSound", &SettingsPanel::ToggleSound)
            .method("ToggleMusic", &SettingsPanel::ToggleMusic)
            .method("ToggleVibration", &SettingsPanel::ToggleVibration);
    }

  private:
    void showSwitches();
    void showOpenButton();
};

}  // namespace shell
