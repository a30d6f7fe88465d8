#pragma once

#include <string>

#include "zones/TriggerCheck.h"

namespace zones {

// The level's exit: once the level's next-level price is paid the door's two wings (children 0
// and 1 of `door`) swing open, its child 2 and `cvs` disappear, and the end screen follows 3 s
// later. A price already paid in an earlier run opens the door at start.
class CheckNextLevel : public TriggerCheck {
  public:
    ZoneOffer offer() const override { return {ZoneKind::NextLevel, 0, false}; }
    std::string tipText() const override { return "Next Level"; }
    static constexpr float kDoorSeconds = 1.f;
    static constexpr float kEndScreenSeconds = 3.f;

    platform::Ref<platform::GameObject> door;
    platform::Ref<platform::GameObject> cvs;

    void start() override;
    void AfterStart() override;
    void FreshSelf() override;
    void OnCost() override;
    void OnFinish() override;

    static void describe(platform::Fields<CheckNextLevel>& f) {
        describeZone(f);
        f.field("door", &CheckNextLevel::door).field("cvs", &CheckNextLevel::cvs);
    }

  private:
    void openWing(std::size_t wing, const glm::vec3& euler);
    void NextLevel();
};

}  // namespace zones
