#pragma once

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "shared/CallbackLists.h"
#include "shell/M_Level.h"
#include "shell/PrefebNeed.h"
#include "shell/UI_Manager.h"

namespace shell {

// The bootstrap, on an object of the boot scene. When it is created (its awake, while the boot
// scene joins the runtime) it publishes the shared instances, loads the current level, starts the
// display, sizes the tween service and runs s_OnInitAllFinish once, which registers the developer
// keys last. Its ticks run the matching callback lists, which are shared::CallbackLists' (reachable
// from every folder).
class M_Main : public platform::Component, public shared::CallbackLists {
  public:
    using ApplicationVoidCallback = shared::ApplicationVoidCallback;

    platform::Ref<shell::UI_Manager> UI_Manager;
    platform::Ref<shell::M_Level> M_Level;
    platform::Ref<shell::PrefebNeed> prefebNeed;

    struct RunState {
        platform::Ref<M_Main> main;
        platform::Ref<shell::UI_Manager> ui;
        platform::Ref<shell::M_Level> level;
    };
    static constexpr platform::InContext<&RunState::main> main{};
    static constexpr platform::InContext<&RunState::ui> ui{};
    static constexpr platform::InContext<&RunState::level> level{};

    void Init();
    static void InitDelegate();

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void fixedUpdate() override;
    // The runtime has no immediate-mode GUI pass and no editor overlay; a front end that
    // draws one calls these. Nothing calls them yet: they are kept so that one can.
    void panelPass();
    void sketchPass();

    static void describe(platform::Fields<M_Main>& f) {
        f.field("UI_Manager", &M_Main::UI_Manager)
            .field("M_Level", &M_Main::M_Level)
            .field("prefebNeed", &M_Main::prefebNeed);
    }
};

}  // namespace shell
