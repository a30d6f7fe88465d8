#pragma once

#include "platform/registry/ComponentRegistry.h"

namespace zones {

// Makes a purchase appear: the first time its object is active it grows from nothing to full
// size (scale 1) with a slight overshoot.
class BuildShow : public platform::Component {
  public:
    static constexpr float kGrowSeconds = 0.4f;

    void awake() override;
};

// Finishes a car's load once another part of the level is open: when `t2` is switched on, the
// car shows children 3 and 5 of its children 0 and 1, then this component goes away.
class CarShow : public platform::Component {
  public:
    platform::Ref<platform::GameObject> t2;

    void update() override;

    static void describe(platform::Fields<CarShow>& f) { f.field("t2", &CarShow::t2); }
};

}  // namespace zones
