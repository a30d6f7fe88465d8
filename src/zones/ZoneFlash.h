#pragma once

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"

namespace zones {

// The burst a zone shows when a purchase completes (its child 2, cloned): each time it is
// switched on, its child 0 spreads from `fromScale` to `toScale` while fading from `color` to
// clear. Every value is absolute, so a clone of a copy that already played plays the same.
class ZoneFlash : public platform::Component {
  public:
    glm::vec3 fromScale{1.f};
    glm::vec3 toScale{2.f};
    glm::vec4 color{1.f, 0.9f, 0.3f, 0.9f};
    float seconds = 0.6f;

    void onEnable() override;

    static void describe(platform::Fields<ZoneFlash>& f) {
        f.field("fromScale", &ZoneFlash::fromScale)
            .field("toScale", &ZoneFlash::toScale)
            .field("color", &ZoneFlash::color)
            .field("seconds", &ZoneFlash::seconds);
    }

  private:
    void show(float t);
};

}  // namespace zones
