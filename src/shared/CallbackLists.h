#pragma once

#include <cstddef>
#include <utility>

#include "platform/context/InContext.h"
#include "shared/ApplicationVoidCallback.h"

namespace platform {

template <class Proxy>
struct ContextCalls<shared::ApplicationVoidCallback, Proxy> {
    const Proxy& operator+=(shared::ApplicationVoidCallback::Callback callback) const {
        list() += std::move(callback);
        return static_cast<const Proxy&>(*this);
    }
    bool run() const { return list().run(); }
    bool empty() const { return list().empty(); }
    std::size_t size() const { return list().size(); }

  private:
    shared::ApplicationVoidCallback& list() const {
        return static_cast<const Proxy&>(*this).here();
    }
};

}  // namespace platform

namespace shared {

// The bootstrap's callback lists: code without a scene object of its own takes part in the
// frame through them, and level content joins the start-up through s_OnInitAllFinish. They
// are the static half of the bootstrap M_Main (shell), which derives from this struct and runs
// them, so M_Main::s_OnInitAllFinish and CallbackLists::s_OnInitAllFinish are one list; code
// below the shell reaches them here. Each runtime has lists of its own (its GameContext).
struct CallbackLists {
    struct RunState {
        ApplicationVoidCallback s_OnInitAllFinish;
        ApplicationVoidCallback s_OnApplicationUpdate;
        // Nothing joins the four below yet; the bootstrap runs them so that code can.
        ApplicationVoidCallback s_OnApplicationAftertick;
        ApplicationVoidCallback s_OnApplicationSteptick;
        ApplicationVoidCallback s_OnApplicationPanelpass;
        ApplicationVoidCallback s_OnApplicationSketchpass;
    };

    static constexpr platform::InContext<&RunState::s_OnInitAllFinish> s_OnInitAllFinish{};
    static constexpr platform::InContext<&RunState::s_OnApplicationUpdate> s_OnApplicationUpdate{};
    static constexpr platform::InContext<&RunState::s_OnApplicationAftertick>
        s_OnApplicationAftertick{};
    static constexpr platform::InContext<&RunState::s_OnApplicationSteptick>
        s_OnApplicationSteptick{};
    static constexpr platform::InContext<&RunState::s_OnApplicationPanelpass>
        s_OnApplicationPanelpass{};
    static constexpr platform::InContext<&RunState::s_OnApplicationSketchpass>
        s_OnApplicationSketchpass{};
};

}  // namespace shared
