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
// Both stay hidden while the guide's own arrow shows, and on the end screen.
//
// Layout: the object is the bar's back; `fill` (pivot at its left edge) grows with the coins,
// `label` says them, `arrow` is the pointer, turned so that its local +x points at the exit.
class ExitGoal : public platform::Component {
  public:
    static constexpr float kEdgeMargin = 90.f;  // canvas units kept between arrow and edge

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
    void point(const CheckNextLevel& exit);

    platform::Ref<CheckNextLevel> exit_;
    float fullWidth_ = -1.f;
};

}  // namespace zones
