#pragma once

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"

namespace production {

// A part of the juicer that swells to full size and settles back each time a fruit finishes
// its ride, and sets the spinner beside it (child 1 of its parent) turning fast.
class Dvs : public platform::Component {
  public:
    static constexpr float kStep = 0.01f;

    glm::vec3 scaleMin{0.8f, 0.8f, 0.15f};
    float dvs = 0.1f;
    bool add = false;

    void DVSAdd();

    void awake() override;
    void update() override;

    static void describe(platform::Fields<Dvs>& f) {
        f.field("scaleMin", &Dvs::scaleMin).field("dvs", &Dvs::dvs).field("add", &Dvs::add);
    }
};

}  // namespace production
