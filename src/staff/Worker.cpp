#include "staff/Worker.h"

#include "platform/Runtime.h"
#include "production/PutDowm.h"
#include "production/SpawnOri.h"
#include "staff/StaffWalk.h"

namespace staff {
namespace {

// Children of a tree spot: 4 and 5 are the trees for tray 0 and tray 1, 6 an optional tree
// whose kind picks its tray; 0 to 3 are never read.
constexpr int kTrayZeroTree = 4;
constexpr int kTrayOneTree = 5;
constexpr int kExtraTree = 6;

// A tree counts while it is switched on in the hierarchy.
const production::SpawnOri* treeAt(const platform::GameObject& spot, int index) {
    const platform::GameObject* tree = spot.child(index);
    if (!tree || !tree->activeInHierarchy()) return nullptr;
    return tree->getComponent<production::SpawnOri>();
}

}  // namespace

float Worker::moveSpeed() const {
    return staff::moveSpeed();
}

production::PutDowm* Worker::tray(int kind) const {
    if (kind < 0 || static_cast<std::size_t>(kind) >= putTrans.size()) return nullptr;
    const platform::Transform* t = putTrans[static_cast<std::size_t>(kind)].get();
    return t ? t->gameObject().getComponent<production::PutDowm>() : nullptr;
}

int Worker::carried() const {
    const production::PlayerHand* hand = workerHand.get();
    return hand ? hand->handItemNum() : 0;
}

bool Worker::full() const {
    return carried() == production::PlayerHand::maxItmeNum;
}

void Worker::fixedUpdate() {
    walkAndSearch();
    keepBooks();
}

void Worker::walkAndSearch() {
    platform::Transform& self = transform();
    if (glm::distance(self.position(), moveTar) < kArriveDistance) moveTar = glm::vec3(0.f);
    if (noTarget(moveTar) && !full()) {
        searchTree();
        return;
    }
    // With no target there is nowhere to walk to, whatever the state (a full pile arriving at
    // a tray waits here for PutItem to aim it again).
    if (noTarget(moveTar)) return;
    showWalking(anm.get());
    walkTowards(self, {moveTar.x, 0.f, moveTar.z}, moveSpeed());
}

void Worker::keepBooks() {
    if (carried() == 0 && workerState == kDiscarding) workerState = kCollecting;
    if (full()) {
        if (workerState == kCollecting) {
            PutItem();
            workerState = kDelivering;
        }
        if (noTarget(moveTar)) PutItem();
    }
    if (carried() > 0 && workerState == kDiscarding)
        if (const platform::Transform* bin = discardTrans.get()) moveTar = bin->position();
}

void Worker::searchTree() {
    // Successive searches scan down, up, up, down, down, ...
    const bool wasDontFix = dontFix;
    dontFix = !dontFix;
    fixDouble = fixDouble != wasDontFix;

    // A spot whose trees all have room at their trays comes first. Failing that, a spot with
    // fruit for a tray that has room: otherwise a full tray of one kind would keep the worker
    // from the trees of the other kind that share its spots, and with the juicers' pairing the
    // waiter could wait for that juice for ever.
    for (const bool everyTreeHasRoom : {true, false})
        if (const platform::GameObject* spot = firstSpot(everyTreeHasRoom)) {
            moveTar = spot->transform().position();
            return;
        }

    if (carried() > 0) {
        PutItem();
        workerState = kDelivering;
    } else {
        showStanding(anm.get());
    }
}

const platform::GameObject* Worker::firstSpot(bool everyTreeHasRoom) const {
    const platform::Transform* groups = getTrans.get();
    if (!groups) return nullptr;
    for (const auto& group : groups->gameObject().children()) {
        const int n = static_cast<int>(group->childCount());
        for (int k = 0; k < n; ++k) {
            const platform::GameObject& spot = *group->child(fixDouble ? k : n - 1 - k);
            if (qualifies(spot, everyTreeHasRoom)) return &spot;
        }
    }
    return nullptr;
}

bool Worker::qualifies(const platform::GameObject& spot, bool everyTreeHasRoom) const {
    if (spot.childCount() < kExtraTree) return false;
    auto roomAt = [this](int kind) {
        const production::PutDowm* t = tray(kind);
        return t && t->CanPut();
    };
    struct Tree {
        const production::SpawnOri* tree;
        int trayKind;
    };
    const production::SpawnOri* extra = treeAt(spot, kExtraTree);
    const Tree trees[] = {{treeAt(spot, kTrayZeroTree), 0},
                          {treeAt(spot, kTrayOneTree), 1},
                          {extra, extra ? static_cast<int>(extra->type) : 0}};
    bool fruit = false;
    for (const Tree& t : trees) {
        if (!t.tree) continue;
        const bool room = roomAt(t.trayKind);
        if (!room && everyTreeHasRoom) return false;
        fruit = fruit || (room && t.tree->CanTake());
    }
    return fruit;
}

bool Worker::canDeliver(int kind) {
    const production::PutDowm* t = tray(kind);
    production::PlayerHand* hand = workerHand.get();
    if (!t || !hand || !t->CanPut()) return false;
    const platform::GameObject* installation = t->gameObject().parent();
    if (installation && !installation->activeInHierarchy()) return false;
    const std::vector<int>& fruit = hand->typeItem();
    return static_cast<std::size_t>(kind) < fruit.size() &&
           fruit[static_cast<std::size_t>(kind)] >= 1;
}

void Worker::PutItem() {
    for (int kind = 0; kind < 2; ++kind)
        if (canDeliver(kind)) {
            moveTar = tray(kind)->transform().position();
            invoke(&Worker::PutItem, kPutItemSeconds);
            return;
        }
    workerState = kDiscarding;
    if (carried() > 0)
        if (const platform::Transform* bin = discardTrans.get()) moveTar = bin->position();
    showStanding(anm.get());
}

}  // namespace staff
