/*
 * Tells whose stack a hand object is by climbing two parents and comparing the root's name, and
 * finds the stack behind a collider by its tag.
 */
#include "production/Carrier.h"

#include "platform/physics/Collider.h"
#include "production/PlayerHand.h"

namespace production {

platform::GameObject* carrierRoot(const platform::GameObject& hand) {
    platform::GameObject* parent = hand.parent();
    return parent ? parent->parent() : nullptr;
}

CarrierKind carrierKind(const platform::GameObject& hand) {
    const platform::GameObject* root = carrierRoot(hand);
    // A hand with no grandparent has no name to judge by and counts as the player's.
    if (!root) return CarrierKind::Player;
    if (root->name() == "Worker") return CarrierKind::Worker;
    if (root->name() == "Waiter") return CarrierKind::Waiter;
    return CarrierKind::Player;
}

PlayerHand* handOf(const platform::Collider& collider) {
    if (!collider.compareTag("Player")) return nullptr;
    return collider.gameObject().getComponent<PlayerHand>();
}

}  // namespace production
