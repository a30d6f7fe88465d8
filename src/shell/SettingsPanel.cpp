/*
 * Drives the pause panel: its buttons set the menu pause and flip the switches of the audio and
 * haptics services. No copy of a switch is kept here; the labels are rewritten from what the
 * services report after each change.
 */
#include "shell/SettingsPanel.h"

#include <string>

#include "platform/Runtime.h"
#include "shared/DisplayState.h"
#include "shell/Sounds.h"

namespace shell {
namespace {

// Writes, for example, "Sound: Off"; a label that is not wired is skipped.
void show(platform::Text* text, const char* what, bool on) {
    if (text) text->text = std::string(what) + (on ? ": On" : ": Off");
}

}  // namespace

void SettingsPanel::start() {
    showSwitches();
}

void SettingsPanel::update() {
    showOpenButton();
}

void SettingsPanel::showOpenButton() {
    platform::GameObject* shown = panel.get();
    const bool open = shown && shown->activeSelf();
    // The button shows only when neither the panel nor the end screen is up. A missing panel
    // counts as closed.
    if (platform::GameObject* button = openButton.get())
        button->setActive(!open && !shared::DisplayState::InUI);
}

void SettingsPanel::Open() {
    playSound(sound::kButton);
    // Read again before the panel appears, so a switch changed elsewhere since the last opening
    // shows its present state.
    showSwitches();
    if (platform::GameObject* shown = panel.get()) shown->setActive(true);
    showOpenButton();
    // Resume must clear this same reason, PauseReason::Menu, for the pause set here to end.
    platform::rt().setPaused(platform::PauseReason::Menu, true);
}

void SettingsPanel::Resume() {
    playSound(sound::kButton);
    if (platform::GameObject* shown = panel.get()) shown->setActive(false);
    showOpenButton();
    platform::rt().setPaused(platform::PauseReason::Menu, false);
}

void SettingsPanel::ToggleSound() {
    platform::Audio& audio = platform::rt().audio;
    audio.setSoundOn(!audio.soundOn());
    playSound(sound::kButton);  // after the switch: turning sound on answers with a click
    showSwitches();
}

void SettingsPanel::ToggleMusic() {
    platform::Audio& audio = platform::rt().audio;
    audio.setMusicOn(!audio.musicOn());
    playSound(sound::kButton);
    showSwitches();
}

void SettingsPanel::ToggleVibration() {
    platform::Haptics& haptics = platform::rt().haptics;
    haptics.setEnabled(!haptics.enabled());
    playSound(sound::kButton);
    showSwitches();
}

void SettingsPanel::showSwitches() {
    const platform::Runtime& r = platform::rt();
    show(soundText.get(), "Sound", r.audio.soundOn());
    show(musicText.get(), "Music", r.audio.musicOn());
    show(vibrationText.get(), "Vibration", r.haptics.enabled());
}

}  // namespace shell
