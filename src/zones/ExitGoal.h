#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zones {

class CheckNextLevel;

// The level's goal on the display, once the level-1 guide is over: how many of the exit's coins
// the player has ("Next level 84/100" and a bar), and while the wallet pays what the exit still
// asks, an arrow at the screen's edge (or over the exit, when it is in view) pointing at it.
// Both stay hidden while the guide's own arrow shows, and on the end screen; the pointer then
// points instead at the guide's target when that lies out of view. While the exit's
// zone has not opened yet the bar is amber, not green, and once the coins would pay it the
// label says what opens it instead of a full count that reads as ready.
//
// Layout: the object is the bar's back; `fill` (pivot at its left edge) grows with the coins,
// `label` says them, `arrow` is the pointer, turned so that its local +x points at the exit.
class ExitGoal : public platform::Component {
  public:
    static constexpr float kEdgeMargin = 90.f;  // canvas units kept between arrow and edge
    static constexpr glm::vec4 kShutColor{0.95f, 0.62f, 0.15f, 0.9f};

    platform::Ref<platform::RectTransform> fill;
    platform::Ref<platform::Text> label;
    platform::Ref<platform::RectTransform> arrow;

    void update() override;

    static void describe(platform::Fields<ExitGoal>& f) {
        f.field("fill", &ExitGoal::fill)
            .field("label", &ExitGoal::label)
            .field("arrow", &ExitGoal::arrow);
    }

  private:
    CheckNextLevel* exit();
    void show(bool shown);
    void fillBar(float share, bool open);
    // Shows the arrow pointing at a point of the world: over it when it is in view (or hidden,
    // with `onlyOutOfView`), else at the screen's edge.
    void point(const glm::vec3& world, bool onlyOutOfView);

    platform::Ref<CheckNextLevel> exit_;
    float fullWidth_ = -1.f;
    glm::vec4 openColor_{0.f};
    bool colorKept_ = false;
};

}  // namespace zones
