#pragma once

#include <string>

#include "platform/registry/ComponentRegistry.h"

namespace zones {

// The label that floats over a purchase zone (or the bin) while the player is near, telling
// what it does. It grows as the player comes closer (never below kMinScale), turns to the camera,
// and is hidden from 1.8 away, and while a hidden zone waits with its trigger off. Sits on the same
// object as the zone kind (or the bin) it speaks for, and says what that station's tipText says.
//
// `tips` is the label, its text on its child 0; without one, `tipsPF` is cloned at creation
// and the clone's child 0 becomes the label, placed 1 above this object.
class TriggerTips : public platform::Component {
  public:
    static constexpr float kRange = 1.8f;
    static constexpr float kLift = 1.f;
    static constexpr float kMinScale = 1.3f;

    platform::Ref<platform::GameObject> tips;
    platform::Ref<platform::GameObject> tipsPF;

    // What the label says for the component beside it.
    std::string tipText() const;

    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(platform::Fields<TriggerTips>& f) {
        f.field("tips", &TriggerTips::tips).field("tipsPF", &TriggerTips::tipsPF);
    }

  private:
    // The clone made at creation, the only thing this component may destroy.
    platform::Ref<platform::GameObject> made;
};

}  // namespace zones
