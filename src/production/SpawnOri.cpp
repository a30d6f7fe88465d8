/*
 * Grows fruit in the tree's slots and hands ripe fruit to carriers. SpawnNew creates an item under
 * the waiting name and renames it once it has reached full size; onTriggerStay passes over waiting
 * items, so the name is what separates growing from ripe. fixedUpdate drives two independent
 * counters, one for growth and one for hand-overs.
 */
#include "production/SpawnOri.h"

#include <string>

#include "platform/Runtime.h"
#include "production/Carrier.h"
#include "production/PlayerHand.h"
#include "shell/M_Setting.h"
#include "shell/Sounds.h"

namespace production {

bool SpawnOri::CanTake() const {
    for (int i = 0; i < maxCount; ++i)
        if (const platform::GameObject* s = slot(i); s && s->childCount() > 0) return true;
    return false;
}

void SpawnOri::fixedUpdate() {
    ++waitTime;
    ++spawnTime;
    SpawnNew();
}

void SpawnOri::SpawnNew() {
    // Every tree asks every tick: the slots are looked at only once it is time to grow.
    if (spawnTime < maxSpawnTime) return;
    platform::GameObject* freeSlot = nullptr;
    for (int i = 0; i < maxCount && !freeSlot; ++i)
        if (platform::GameObject* s = slot(i); s && s->childCount() == 0) freeSlot = s;
    // spawnTime is not reset here, so a full tree grows a new fruit on the first tick after a slot
    // is emptied.
    if (!freeSlot) return;
    const platform::GameObject* original = spawner.get();
    if (!original) return;
    spawnTime = 0;

    auto& r = platform::rt();
    platform::GameObject& item = r.scene.instantiate(*original, &gameObject());
    item.setName(std::string(kWaitName));
    item.setParent(freeSlot, false);
    platform::Transform& t = item.transform();
    t.setLocalPosition(glm::vec3(0.f));
    t.setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    t.setLocalScale(glm::vec3(0.f));
    // The fruit may be gone before the tween ends, so the callback looks it up again through a
    // Ref.
    platform::Ref<platform::GameObject> grown(item);
    const SpawnType kind = type;
    r.tweens.scale(t, 1.f, kGrowSeconds).onComplete([grown, kind] {
        if (platform::GameObject* o = grown.get()) o->setName(std::string(spawnTypeName(kind)));
    });
    // The kind's number is also the child index of its model: 0 for tomato, 1 for oriange.
    if (platform::GameObject* model = item.child(static_cast<int>(type))) model->setActive(true);
}

void SpawnOri::onTriggerStay(platform::Collider& other) {
    PlayerHand* hand = handOf(other);
    if (!hand || waitTime <= maxWaitTime) return;
    for (int i = 0; i < maxCount; ++i) {
        const platform::GameObject* s = slot(i);
        if (!s || s->childCount() != 1) continue;
        platform::GameObject* fruit = s->child(0);
        if (fruit->name() == kWaitName) continue;
        // Leaves the whole search, since a hand without room could not take fruit from a later
        // slot either. waitTime stays as it is, so the hand-over can happen as soon as there is
        // room.
        if (!hand->CanGet()) return;
        shell::M_Setting::ZD();
        if (hand->carrier() == CarrierKind::Player) shell::playSound(shell::sound::kFruitPicked);
        waitTime = 0;
        hand->GetItem(fruit);
        return;
    }
}

}  // namespace production
