#pragma once

#include <vector>

#include "platform/context/InContext.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "progress/UpgradeKind.h"
#include "shared/Station.h"
#include "zones/ZoneOffer.h"

namespace platform {
class Collider;
}
namespace progress {
class LevelData;
class LevelProcess;
}  // namespace progress

namespace zones {

// A purchase spot on the floor. While the player's body stands in its trigger volume (the
// drawn square, to full height) it takes one coin per wait, the wait shrinking by a tick per
// coin, and flies each coin from the player into itself; the coin leaves the wallet and is
// recorded by the kind in the same tick, so a save never holds one without the other. When the
// price is reached the kind applies the purchase.
//
// What is sold, where its price comes from and how a coin is recorded belong to the kinds,
// through start, AfterStart, FreshSelf, OnCost and OnFinish; what it says about itself (the
// tip, the kind its square shows, what the bot reads) through offer and tipText.
//
// Layout: the zone object holds the trigger and this component. Child 0 holds the price label
// (text on its child 0), child 1 the level label (written only while child 1 is active, text on
// its child 0), child 2 is the completion effect, cloned at each purchase.
class TriggerCheck : public platform::Component, public shared::Station {
  public:
    static constexpr float kRestScale = 1.5f;
    static constexpr float kStandScale = 2.f;
    static constexpr float kScaleSeconds = 0.5f;
    static constexpr float kRearmSeconds = 1.f;

    int needCount = 20;
    int getCount = 0;
    bool activated = false;

    // The shared price lists and unlock progression of the current level, set at every start.
    struct RunState {
        platform::Ref<progress::LevelData> levelData;
        platform::Ref<progress::LevelProcess> levelProcess;
    };
    static constexpr platform::InContext<&RunState::levelData> levelData{};
    static constexpr platform::InContext<&RunState::levelProcess> levelProcess{};

    virtual ZoneOffer offer() const = 0;

    void start() override;
    virtual void AfterStart() {}
    virtual void FreshSelf() {}
    virtual void OnCost() {}
    virtual void OnFinish() {}

    // Shows what is still to pay (or "Max", which also switches the zone off) and the level.
    void FreshShow(int level);
    void WaitLevelUp();

    void onEnable() override;
    void fixedUpdate() override;
    void onTriggerStay(platform::Collider& other) final;
    void onTriggerExit(platform::Collider& other) final;

    template <class T>
    static void describeZone(platform::Fields<T>& f) {
        f.field("needCount", &TriggerCheck::needCount)
            .field("getCount", &TriggerCheck::getCount)
            .field("activated", &TriggerCheck::activated)
            .field("getNeedTime", &TriggerCheck::getNeedTime)
            .field("maxNeedTime", &TriggerCheck::maxNeedTime)
            .field("minNeedTime", &TriggerCheck::minNeedTime)
            .field("fixMaxNeedTime", &TriggerCheck::fixMaxNeedTime)
            .field("trigger", &TriggerCheck::trigger)
            .field("fixGetCount", &TriggerCheck::fixGetCount);
    }

  protected:
    // Schedules AfterStart once the current frame is over, as every kind does at start.
    void scheduleAfterStart();
    // The price of the next step of (`type`, `typeNum`) less what was paid toward it, or -1
    // minus the paid amount when nothing is left.
    int priceLessPaid(progress::UpgradeKind type, int typeNum, int paid) const;
    // `price` less `paid`, for any price and saved amount.
    static int lessPaid(int price, int paid);
    // Tells the level's progression of a completed purchase.
    void record(progress::UpgradeKind type, int typeNum);
    // After a repeatable kind has recorded its purchase: fetches the next price and re-arms one
    // second later unless nothing is left.
    void nextStep(progress::UpgradeKind type, int typeNum);
    // Both, for the kinds that show what they sold before recording it.
    void completeStep(progress::UpgradeKind type, int typeNum) {
        record(type, typeNum);
        nextStep(type, typeNum);
    }
    // The thing a kind sells: child 0 of the zone's parent.
    platform::GameObject* soldObject() const;
    // Hidden zones stay live for their frame tick but take no contacts and show nothing; shown
    // again, they show what they showed before, with labels written afresh.
    void setShown(bool shown);

  private:
    void payOneCoin(const platform::Collider& other);
    void flyCoin(const glm::vec3& from);
    void flashCompletion();
    void scaleTo(float scale);

    int getNeedTime = 0;
    int maxNeedTime = 20;
    int minNeedTime = 4;
    int fixMaxNeedTime = 20;
    bool trigger = false;
    int fixGetCount = 0;
    platform::TweenHandle scaleTweener;
    bool hidden = false;
    std::vector<bool> shownChildren;
};

}  // namespace zones
