#include "production/Trash.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "production/PlayerHand.h"
#include "shell/M_Setting.h"

namespace production {

void Trash::onTriggerEnter(platform::Collider& other) {
    if (!other.compareTag("Player")) return;
    trash.clear();
    platform::GameObject& hand = other.gameObject();
    if (hand.childCount() == 0) return;
    shell::M_Setting::ZD();
    for (const auto& item : hand.children()) trash.emplace_back(item.get());
    trigger = true;
    player = hand.transform();
}

void Trash::onTriggerExit(platform::Collider& other) {
    if (other.compareTag("Player")) trigger = false;
}

void Trash::fixedUpdate() {
    ++waitTime;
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
    if (waitTime > maxWaitTime && !trash.empty()) {
        waitTime = 0;
        if (platform::GameObject* top = trash.back().get()) Throw(*top);
    }
    if (hand)
        if (PlayerHand* stack = hand->gameObject().getComponent<PlayerHand>()) stack->CheckHand();
}

void Trash::Throw(platform::GameObject& item) {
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
