/*
 * Brings the game up from awake, then turns the runtime's ticks into runs of callback lists. Init
 * fills the shared references before it starts the level and the display, so code called from
 * either can already read them. After that each tick method runs its own list and does nothing
 * while that list is empty.
 */
#include "shell/M_Main.h"

#include "platform/Runtime.h"
#include "shell/M_GetInput.h"
#include "shell/M_Level.h"
#include "shell/Sounds.h"
#include "shell/UI_Manager.h"

namespace shell {
namespace {

constexpr int kTweenCapacity = 3000;
constexpr int kSequenceCapacity = 200;

}  // namespace

void M_Main::awake() {
    Init();
}

void M_Main::Init() {
    main = this;
    ui = UI_Manager;
    level = M_Level;

    // The level's content joins s_OnInitAllFinish while it is cloned here.
    if (shell::M_Level* l = level.get()) l->Init();
    if (shell::UI_Manager* u = ui.get()) u->Init();
    platform::Runtime& r = platform::rt();
    defineSounds(r.audio);
    r.audio.playMusic(sound::kMusic);
    r.tweens.reserve(kTweenCapacity, kSequenceCapacity);
    r.scene.keepAcrossLoads(gameObject());
    if (shell::UI_Manager* u = ui.get()) r.scene.keepAcrossLoads(u->gameObject());

    // Added after the level's Init, so it joins the list behind whatever the level's content put
    // there. Polling of input is therefore hooked to the update list only during this final run.
    s_OnInitAllFinish += &M_Main::InitDelegate;
    s_OnInitAllFinish.run();
}

void M_Main::InitDelegate() {
    s_OnApplicationUpdate += &M_GetInput::UpdateInput;
}

void M_Main::start() {
    platform::rt().analytics.initialise();
}

void M_Main::update() {
    if (!s_OnApplicationUpdate.empty()) s_OnApplicationUpdate.run();
}

void M_Main::lateUpdate() {
    if (!s_OnApplicationAftertick.empty()) s_OnApplicationAftertick.run();
}

void M_Main::fixedUpdate() {
    if (!s_OnApplicationSteptick.empty()) s_OnApplicationSteptick.run();
}

void M_Main::panelPass() {
    if (!s_OnApplicationPanelpass.empty()) s_OnApplicationPanelpass.run();
}

void M_Main::sketchPass() {
    if (!s_OnApplicationSketchpass.empty()) s_OnApplicationSketchpass.run();
}

}  // namespace shell
