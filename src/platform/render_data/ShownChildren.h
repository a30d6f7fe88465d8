#pragma once

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"

namespace platform {

// Draws only the first `shown` children of this object; when it has more, a round badge
// with the count of all of them floats `badgeHeight` over the last one drawn. The scene keeps
// every child where it is: twenty cups served to one table draw as a short stack and "×20".
// Scene file: {"type": "ShownChildren", "shown": 3}
class ShownChildren : public Component {
  public:
    int shown = 3;
    float badgeSize = 0.6f;
    float badgeHeight = 0.6f;
    glm::vec4 badgeColor{0.9f, 0.22f, 0.2f, 1.f};

    static void describe(Fields<ShownChildren>& f) {
        f.field("shown", &ShownChildren::shown)
            .field("badgeSize", &ShownChildren::badgeSize)
            .field("badgeHeight", &ShownChildren::badgeHeight)
            .field("badgeColor", &ShownChildren::badgeColor);
    }
};

}  // namespace platform
