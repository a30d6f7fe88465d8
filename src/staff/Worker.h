#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/Animator.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "production/PlayerHand.h"

namespace production {
class PutDowm;
}

namespace staff {

// A hired worker: walks to fruit trees, lets them fill its pile, carries the fruit to the
// juicers' intake trays and takes what no tray can use to the bin. It never picks or drops
// anything itself; the stations act on its hand as on the player's. It only chooses where to
// walk.
//
// getTrans is the parent of the spot groups; a spot's children 4 and 5 are the trees whose
// fruit belongs on tray 0 and tray 1, an optional child 6 a tree whose own kind picks the tray.
// putTrans[k] is the intake tray of kind k, counted only while its installation (the tray's
// parent) is switched on.
class Worker : public platform::Component {
  public:
    // What the worker is about: 0 discarding or idle, 1 collecting, 2 delivering.
    enum State { kDiscarding = 0, kCollecting = 1, kDelivering = 2 };
    static constexpr float kPutItemSeconds = 0.5f;

    platform::Ref<platform::Animator> anm;
    platform::Ref<production::PlayerHand> workerHand;
    platform::Ref<platform::Transform> getTrans;
    std::vector<platform::Ref<platform::Transform>> putTrans;
    platform::Ref<platform::Transform> discardTrans;
    int workerState = kDiscarding;
    glm::vec3 moveTar{0.f};
    bool fixDouble = false;
    bool dontFix = false;

    float moveSpeed() const;

    void fixedUpdate() override;

    static void describe(platform::Fields<Worker>& f) {
        f.field("anm", &Worker::anm)
            .field("workerHand", &Worker::workerHand)
            .field("getTrans", &Worker::getTrans)
            .field("putTrans", &Worker::putTrans)
            .field("discardTrans", &Worker::discardTrans)
            .field("workerState", &Worker::workerState)
            .field("moveTar", &Worker::moveTar)
            .field("fixDouble", &Worker::fixDouble)
            .field("dontFix", &Worker::dontFix);
    }

  private:
    void walkAndSearch();
    void keepBooks();
    void searchTree();
    // The first spot, in search order, with fruit for a tray that has room; with
    // `everyTreeHasRoom` only among spots whose every tree has room at its tray.
    const platform::GameObject* firstSpot(bool everyTreeHasRoom) const;
    bool qualifies(const platform::GameObject& spot, bool everyTreeHasRoom) const;
    // Aims at a tray that can take some carried fruit, kind 0 first, and asks again in 0.5 s;
    // with nothing deliverable turns to the bin.
    void PutItem();

    production::PutDowm* tray(int kind) const;
    // The tray of `kind` is installed, has room, and the pile holds a fruit for it.
    bool canDeliver(int kind);
    int carried() const;
    bool full() const;
};

}  // namespace staff
