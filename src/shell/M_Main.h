#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "shared/CallbackLists.h"
#include "shell/M_Level.h"
#include "shell/PrefebNeed.h"
#include "shell/UI_Manager.h"

namespace shell {

// The bootstrap, on an object of the boot scene. When it is created (its awake, while the boot
// scene joins the runtime) it starts a new run: resets every folder's statics (resetStatics),
// publishes the shared instances, loads the current level, starts the display, sizes the
// tween service and runs s_OnInitAllFinish once, which registers the developer keys last.
// Its ticks run the matching callback lists, which are shared::CallbackLists' (reachable from
// every folder).
class M_Main : public platform::Component, public shared::CallbackLists {
  public:
    using ApplicationVoidCallback = shared::ApplicationVoidCallback;

    platform::Ref<shell::UI_Manager> UI_Manager;
    platform::Ref<shell::M_Level> M_Level;
    platform::Ref<shell::PrefebNeed> prefebNeed;

    static inline platform::Ref<M_Main> main;
    static inline platform::Ref<shell::UI_Manager> ui;
    static inline platform::Ref<shell::M_Level> level;

    void Init();
    static void InitDelegate();

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void fixedUpdate() override;
    // The runtime has no immediate-mode GUI pass and no editor overlay; a front end that
    // draws one calls these.
    void panelPass();
    void sketchPass();

    static void describe(platform::Fields<M_Main>& f) {
        f.field("UI_Manager", &M_Main::UI_Manager)
            .field("M_Level", &M_Main::M_Level)
            .field("prefebNeed", &M_Main::prefebNeed);
    }
};

// Starts a new run of the game's statics: runs every statics reset the folders registered
// (shared instances, callback lists, the display flags, the coin pop, the level counts, ...).
// M_Main calls it at its creation; tests that use the statics without a bootstrap call it too.
void resetStatics();

}  // namespace shell
