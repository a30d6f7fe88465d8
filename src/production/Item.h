#pragma once

#include "platform/scene/GameObject.h"

namespace production {

// The child layout of an item object (a clone of the item template):
//   0 / 1  raw fruit of kind 0 / 1; their children 0..3 are the pieces, child 4 the cut effect
//   2      juice holder: child k is the juice of kind k
//   3 / 4  markers: poses of pieces 0..3 after the first / second cut
struct Item {
    static constexpr int kJuiceHolder = 2;
    static constexpr int kFirstCutMarkers = 3;
    static constexpr int kSecondCutMarkers = 4;
    static constexpr int kPieceCount = 4;
    static constexpr int kCutEffect = 4;

    static bool childActive(const platform::GameObject* o, int index) {
        const platform::GameObject* c = o ? o->child(index) : nullptr;
        return c && c->activeSelf();
    }
    // A raw fruit of `kind`: its child `kind` is switched on.
    static bool isFruit(const platform::GameObject& item, int kind) {
        return childActive(&item, kind);
    }
    // A juice of `kind`: child `kind` of its juice holder is switched on.
    static bool isJuice(const platform::GameObject& item, int kind) {
        return childActive(item.child(kJuiceHolder), kind);
    }
};

}  // namespace production
