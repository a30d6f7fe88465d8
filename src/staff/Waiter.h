#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "customers/TableNeed.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/Animator.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "production/JuicerRefusal.h"
#include "production/PlayerHand.h"

namespace staff {

// A hired waiter: picks a table whose customer still waits, fetches the missing juice at the
// two pick-up points by the juicers, carries it by way of the mid point to the table, which
// takes it as it does from the player, and unloads juice no table wants at the discard point.
// Its home is the origin of its parent. It sits on the root named "Waiter", where the juicers
// ask it whether to serve it.
class Waiter : public platform::Component, public production::JuicerRefusal {
  public:
    // Goals (tarState).
    enum Goal { kNoGoal = 0, kFetch = 1, kDeliver = 3, kDiscard = 4 };
    // Last waypoint reached (nowState).
    enum Waypoint { kHome = 0, kPickUp = 1, kMid = 2, kTable = 3, kDiscardPoint = 4 };
    // Tables passed over in a row before the waiter gives up and unloads.
    static constexpr int kPassOverLimit = 4;
    static constexpr float kDiscardPauseSeconds = 1.f;

    platform::Ref<platform::Animator> anm;
    platform::Ref<production::PlayerHand> workerHand;
    platform::Ref<platform::Transform> getTrans;   // juice of kind 1; child 0 a standing spot
    platform::Ref<platform::Transform> getTrans2;  // juice of kind 0; child 0 a standing spot
    std::vector<platform::Ref<platform::Transform>> putTrans;
    platform::Ref<platform::Transform> discardTrans;
    platform::Ref<platform::Transform> midTrans;
    glm::vec3 moveTar{0.f};
    int workNum = 0;
    bool serve = false;
    platform::Ref<customers::TableNeed> tarTable;
    int tagNum = 0;
    int tarState = kNoGoal;
    int nowState = kHome;
    int takeNum = 0;
    platform::Ref<customers::TableNeed> jdgeTable;
    bool nothing = true;
    bool willFinish = false;
    bool discard = false;

    float moveSpeed() const;
    // Fetching kind 0: juicer 0 gives nothing. Fetching kind 1: juicer 1 gives nothing.
    bool refuse() const override { return takeNum == 0; }
    bool refuse1() const override { return takeNum == 1; }

    void fixedUpdate() override;

    static void describe(platform::Fields<Waiter>& f) {
        f.field("anm", &Waiter::anm)
            .field("workerHand", &Waiter::workerHand)
            .field("getTrans", &Waiter::getTrans)
            .field("getTrans2", &Waiter::getTrans2)
            .field("putTrans", &Waiter::putTrans)
            .field("discardTrans", &Waiter::discardTrans)
            .field("midTrans", &Waiter::midTrans)
            .field("moveTar", &Waiter::moveTar)
            .field("workNum", &Waiter::workNum)
            .field("serve", &Waiter::serve)
            .field("tarTable", &Waiter::tarTable)
            .field("tagNum", &Waiter::tagNum)
            .field("tarState", &Waiter::tarState)
            .field("nowState", &Waiter::nowState)
            .field("takeNum", &Waiter::takeNum)
            .field("jdgeTable", &Waiter::jdgeTable)
            .field("nothing", &Waiter::nothing)
            .field("willFinish", &Waiter::willFinish)
            .field("discard", &Waiter::discard);
    }

  private:
    void goHome();
    void decide();
    void ChangeWorkNum();
    void ChangeInitiative();
    void Move();
    void arrive();
    void ChangeMoveTar();
    void StopDiscard();

    customers::TableNeed* tableAt(int index) const;
    void nextWorkNum();
    // The target table's wanted count of `kind` (N0, N1), 0 without a target.
    int wanted(int kind) const;
    // The waiter's own juice of `kind` (F0, F1), counted afresh.
    int carrying(int kind) const;
    bool room() const;
    // The waiter carries something the target table still wants.
    bool useful() const;
    void fetch();
    // Straight to the standing spot (child 0) of the pick-up point of `kind`.
    void aimAtPickUp(int kind);
};

}  // namespace staff
