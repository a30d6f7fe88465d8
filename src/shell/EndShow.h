#pragma once

#include "platform/registry/ComponentRegistry.h"

namespace shell {

// The end screen's motion: `doScale` grows in each time the screen is shown, `rotSelf` turns
// one degree about its forward axis per rendered frame.
class EndShow : public platform::Component {
  public:
    platform::Ref<platform::Transform> rotSelf;
    platform::Ref<platform::Transform> doScale;

    void onEnable() override;
    void update() override;

    static void describe(platform::Fields<EndShow>& f) {
        f.field("rotSelf", &EndShow::rotSelf).field("doScale", &EndShow::doScale);
    }
};

}  // namespace shell
