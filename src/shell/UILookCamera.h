#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "platform/ui/Camera.h"

namespace shell {

// Keeps a label in the scene on the camera's line of sight: its forward axis points from the
// camera `mC` through the label, so its text reads from the camera.
class UILookCamera : public platform::Component {
  public:
    platform::Ref<platform::Camera> mC;

    void update() override;

    static void describe(platform::Fields<UILookCamera>& f) { f.field("mC", &UILookCamera::mC); }
};

}  // namespace shell
