#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"

namespace shell::juice {

// A widget of the juice layer that follows a point of the world as the camera moves, drifts
// away from it, fades out and is gone after `seconds`.
class Floater : public platform::Component {
  public:
    glm::vec3 anchor{0.f};
    glm::vec2 drift{0.f};  // canvas units a second, slowing to half by the end
    float seconds = 1.f;
    float age = 0.f;

    void update() override;

    static void describe(platform::Fields<Floater>& f) {
        f.field("anchor", &Floater::anchor)
            .field("drift", &Floater::drift)
            .field("seconds", &Floater::seconds)
            .field("age", &Floater::age);
    }

  private:
    std::vector<float> alphas_;  // of its texts and images as made, faded from
};

// A widget of the juice layer flying on an arc from `from` to `to` (canvas points) over
// `seconds`, shrinking as it goes; on arrival it bumps the coin counter and is gone.
class CoinArc : public platform::Component {
  public:
    glm::vec2 from{0.f};
    glm::vec2 to{0.f};
    float lift = 200.f;  // canvas units the arc rises above the straight line at its middle
    float seconds = 0.5f;
    float age = 0.f;

    void update() override;

    static void describe(platform::Fields<CoinArc>& f) {
        f.field("from", &CoinArc::from)
            .field("to", &CoinArc::to)
            .field("lift", &CoinArc::lift)
            .field("seconds", &CoinArc::seconds)
            .field("age", &CoinArc::age);
    }
};

// Swells its object's scale by `amount` and back over `seconds` (a half sine), from the scale
// it had when the first pop began, so pops that overlap never leave it grown.
class Pop : public platform::Component {
  public:
    float amount = 0.12f;
    float seconds = 0.25f;
    float age = 0.f;

    void start(float withAmount);
    void update() override;

    static void describe(platform::Fields<Pop>& f) {
        f.field("amount", &Pop::amount).field("seconds", &Pop::seconds).field("age", &Pop::age);
    }

  private:
    glm::vec3 base_{1.f};
    bool running_ = false;
};

}  // namespace shell::juice
