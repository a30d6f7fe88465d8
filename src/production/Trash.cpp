/*
 * Empties a carrier's hand into the bin one item at a time. Entering fills the queue from the
 * hand's children; fixedUpdate then drops entries that have gone elsewhere and throws the last one
 * when waitTime allows, and the end of the tween removes it from the queue and destroys it. The
 * fields trigger, player and trash together describe the carrier being served, while interrupted_
 * holds those to be served later.
 */
#include "production/Trash.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "production/PlayerHand.h"
#include "shell/M_Setting.h"

namespace production {

void Trash::onTriggerEnter(platform::Collider& other) {
    if (!other.compareTag("Player")) return;
    platform::GameObject& hand = other.gameObject();
    // Must come before the queue is cleared: interrupt reads the old queue and player to decide
    // whether that carrier still has to wait for a turn.
    if (player.get() != &hand.transform()) interrupt();
    trash.clear();
    if (hand.childCount() == 0) return;
    shell::M_Setting::ZD();
    for (const auto& item : hand.children()) trash.emplace_back(item.get());
    trigger = true;
    player = hand.transform();
}

void Trash::onTriggerExit(platform::Collider& other) {
    if (!other.compareTag("Player")) return;
    const platform::Transform* hand = &other.gameObject().transform();
    std::erase_if(interrupted_,
                  [hand](const platform::Ref<platform::Transform>& r) { return r.get() == hand; });
    // When someone else leaves, the carrier being served goes on the waiting list while trigger is
    // still true, since interrupt does nothing once it is false.
    if (player.get() != hand) interrupt();
    trigger = false;
}

void Trash::interrupt() {
    platform::Transform* hand = player.get();
    if (!trigger || trash.empty() || !hand) return;
    for (const auto& r : interrupted_)
        if (r.get() == hand) return;
    interrupted_.emplace_back(hand);
}

void Trash::resumeInterrupted() {
    if (trigger && !trash.empty()) return;
    while (!interrupted_.empty()) {
        platform::Transform* hand = interrupted_.front().get();
        interrupted_.erase(interrupted_.begin());
        if (!hand || hand->gameObject().childCount() == 0) continue;
        trash.clear();
        for (const auto& item : hand->gameObject().children()) trash.emplace_back(item.get());
        trigger = true;
        player = hand;
        return;
    }
}

void Trash::fixedUpdate() {
    ++waitTime;
    resumeInterrupted();
    if (!trigger) return;
    // A queued item that has left the pile meanwhile (taken by a table or a tray the carrier
    // also touches) is no longer this carrier's to throw.
    const platform::Transform* hand = player.get();
    while (!trash.empty()) {
        const platform::GameObject* top = trash.back().get();
        if (top && hand && top->parent() == &hand->gameObject()) break;
        if (top && top->parent() == &gameObject()) break;  // already shrinking
        trash.pop_back();
    }
    // With maxWaitTime at 30, throws are at least 31 steps apart. The counter also runs while the
    // bin is idle, so a new queue may start at once.
    if (waitTime > maxWaitTime && !trash.empty()) {
        waitTime = 0;
        if (platform::GameObject* top = trash.back().get()) Throw(*top);
    }
    if (hand)
        if (PlayerHand* stack = hand->gameObject().getComponent<PlayerHand>()) stack->CheckHand();
}

void Trash::Throw(platform::GameObject& item) {
    // The new parent marks the item as thrown: fixedUpdate recognises it by this and keeps it
    // queued until the tween ends.
    item.setParent(&gameObject(), true);
    platform::Transform& t = item.transform();
    auto& tweens = platform::rt().tweens;
    tweens.scale(t, 0.f, kShrinkSeconds);
    platform::Ref<Trash> self(this);
    platform::Ref<platform::GameObject> thrown(item);
    tweens.moveLocal(t, glm::vec3(0.f), kShrinkSeconds).onComplete([self, thrown] {
        platform::GameObject* o = thrown.get();
        if (Trash* bin = self.get()) bin->forget(o);
        if (o) platform::rt().scene.destroy(*o);
    });
}

void Trash::forget(const platform::GameObject* item) {
    std::erase_if(trash,
                  [item](const platform::Ref<platform::GameObject>& r) { return r.get() == item; });
}

}  // namespace production
