#pragma once

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace player {

// The level-1 guide arrow: the object turns (on the horizontal plane) towards `tarTrans`,
// child 0 is the visible arrow, hidden while there is no target. Off level 1 the arrow
// switches itself off for good.
class FixDir : public platform::Component {
  public:
    static constexpr float kTurnSeconds = 0.1f;

    struct RunState {
        platform::Ref<FixDir> fixDir;
    };
    static constexpr platform::InContext<&RunState::fixDir> fixDir{};

    platform::Ref<platform::Transform> tarTrans;

    void awake() override;
    void fixedUpdate() override;

    static void describe(platform::Fields<FixDir>& f) { f.field("tarTrans", &FixDir::tarTrans); }
};

}  // namespace player
