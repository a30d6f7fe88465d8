#pragma once

#include "shared/ApplicationVoidCallback.h"

namespace shared {

// The bootstrap's callback lists: code without a scene object of its own takes part in the
// frame through them, and level content joins the start-up through s_OnInitAllFinish. They
// are the static half of the bootstrap M_Main (shell), which derives from this struct and runs
// them, so M_Main::s_OnInitAllFinish and CallbackLists::s_OnInitAllFinish are one list; code
// below the shell reaches them here.
struct CallbackLists {
    static inline ApplicationVoidCallback s_OnInitAllFinish;
    static inline ApplicationVoidCallback s_OnApplicationUpdate;
    static inline ApplicationVoidCallback s_OnApplicationAftertick;
    static inline ApplicationVoidCallback s_OnApplicationSteptick;
    static inline ApplicationVoidCallback s_OnApplicationPanelpass;
    static inline ApplicationVoidCallback s_OnApplicationSketchpass;

    static void resetStatics() {
        s_OnInitAllFinish.clear();
        s_OnApplicationUpdate.clear();
        s_OnApplicationAftertick.clear();
        s_OnApplicationSteptick.clear();
        s_OnApplicationPanelpass.clear();
        s_OnApplicationSketchpass.clear();
    }
};

}  // namespace shared
