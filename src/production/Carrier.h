#pragma once

#include "platform/scene/GameObject.h"

namespace platform {
class Collider;
}

namespace production {

class PlayerHand;

// Who holds a stack, told by the name of the carrier's root: the parent of the hand object's
// parent. "Worker" and "Waiter" are staff; any other name is the player.
enum class CarrierKind { Player, Worker, Waiter };

platform::GameObject* carrierRoot(const platform::GameObject& hand);
CarrierKind carrierKind(const platform::GameObject& hand);

// The stack on the object of a collider tagged "Player", or null for any other collider.
PlayerHand* handOf(const platform::Collider& collider);

}  // namespace production
