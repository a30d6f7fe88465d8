#pragma once

#include "player/PlayerMove.h"

namespace customers {

// Where flying coins turn their faces: child 1 of the player, its camera rig; null without a
// player.
inline const platform::Transform* coinFaceTarget() {
    const player::PlayerMove* p = player::PlayerMove::playerMove.get();
    const platform::GameObject* rig = p ? p->gameObject().child(1) : nullptr;
    return rig ? &rig->transform() : nullptr;
}

}  // namespace customers
