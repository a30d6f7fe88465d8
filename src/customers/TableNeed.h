#pragma once

#include <vector>

#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "shared/Station.h"

namespace production {
class PlayerHand;
}

namespace customers {

// A customer table: holds the seated customer's order, shows it in a bubble on the screen,
// takes the wanted juices from any carrier at the table (kind 0 first, one per 11 physics
// ticks), hands them to the customer, stacks the order's coins on the table and flies them to
// the player who comes to collect them.
//
// Children, set in the level: 0 holds the coin template as its own child 0; 1 is the coin
// pile; 2 is the holder of served items (made when missing). The table's grandparent has the
// table's purchase zone as child 1.
class TableNeed : public platform::Component, public shared::Station {
  public:
    static constexpr float kCoinSpacing = 0.175f;
    static constexpr float kServeSeconds = 0.5f;
    static constexpr float kServedHeight = 1.3f;
    static constexpr float kServedStep = 0.5f;
    static constexpr int kServedShown = 3;  // items drawn on the table; a badge counts them all
    static constexpr float kHandOverSeconds = 1.f;
    static constexpr float kFinishSeconds = 1.f;
    static constexpr float kNextCustomerSeconds = 2.f;
    static constexpr glm::vec3 kBubbleOffset{-0.5f, 2.5f, -0.5f};

    platform::Ref<platform::RectTransform> showImg;
    bool cus = false;
    std::vector<int> needList;
    int tip = 0;
    bool money = false;
    platform::Ref<platform::Camera> mainCamera;
    bool fixDouble = false;
    int waitTime = 0;
    int maxWaitTime = 10;
    bool freshOpen = false;

    // The number of the table slot: the `num` of the purchase zone at child 1 of the
    // grandparent, 0 when there is none.
    int num() const;
    void CustomerCome(int type1, int type2, int _tip);

    void start() override;
    void fixedUpdate() override;
    void onTriggerStay(platform::Collider& other) override;

    static void describe(platform::Fields<TableNeed>& f) {
        f.field("showImg", &TableNeed::showImg)
            .field("cus", &TableNeed::cus)
            .field("needList", &TableNeed::needList)
            .field("tip", &TableNeed::tip)
            .field("money", &TableNeed::money)
            .field("mainCamera", &TableNeed::mainCamera)
            .field("fixDouble", &TableNeed::fixDouble)
            .field("waitTime", &TableNeed::waitTime)
            .field("maxWaitTime", &TableNeed::maxWaitTime)
            .field("freshOpen", &TableNeed::freshOpen);
    }

  private:
    void FreshImage();
    void GetCoin(platform::Transform& target);
    void Pd(platform::GameObject& item);
    // Serves one juice of `kind` from `hand` if the order still wants one and it holds one.
    bool serve(production::PlayerHand& hand, const std::vector<int>& carried, int kind);
    // Gives the holder of served items to the seated customer.
    void HandOver();
    void Finish();
    void NewCustomer();

    platform::Ref<platform::GameObject> handOverItems;
    platform::TweenHandle handOverTimer;
};

}  // namespace customers
