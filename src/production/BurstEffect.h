#pragma once

#include "platform/registry/ComponentRegistry.h"

namespace production {

// A short pop each time its object is switched on: grows from nothing to its own scale and
// shrinks away again (cut splashes, the spinner's burst).
class BurstEffect : public platform::Component {
  public:
    float growSeconds = 0.12f;
    float shrinkSeconds = 0.3f;

    void awake() override;
    void onEnable() override;

    static void describe(platform::Fields<BurstEffect>& f) {
        f.field("growSeconds", &BurstEffect::growSeconds)
            .field("shrinkSeconds", &BurstEffect::shrinkSeconds);
    }

  private:
    glm::vec3 fullScale_{1.f};
};

}  // namespace production
