/*
 * Takes raw fruit one at a time from a carrier standing in the tray's volume and passes the newest
 * one on to the juicer. count joins the two halves: onTriggerStay fills slot(count) and raises it,
 * Spawn takes from slot(count - 1) and lowers it. fixedUpdate advances a separate tick counter for
 * each half, so hand-overs and feeding are paced independently.
 */
#include "production/PutDowm.h"

#include <string>

#include "platform/Runtime.h"
#include "production/Carrier.h"
#include "production/Label.h"
#include "production/PlayerHand.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"
#include "shell/M_Setting.h"
#include "shell/Sounds.h"
#include "shell/juice/Juice.h"

namespace production {

void PutDowm::FixNumText() {
    setLabelText(numText.get(), std::to_string(count) + "/" + std::to_string(maxCount));
}

void PutDowm::onTriggerStay(platform::Collider& other) {
    PlayerHand* hand = handOf(other);
    if (!hand || count >= maxCount || waitTime <= maxWaitTime || !hand->CanPut()) return;
    platform::GameObject* target = slot(count);
    if (!target) return;
    // The slot is looked up first, so the hand is not asked for a fruit that would have nowhere to
    // lie.
    platform::GameObject* fruit = hand->PutItem(finType);
    if (!fruit) return;
    shell::M_Setting::ZD();
    if (hand->carrier() == CarrierKind::Player) shell::playSound(shell::sound::kItemPutDown);
    fruit->setParent(target, true);
    hand->Sorting();
    platform::Transform& t = fruit->transform();
    platform::rt().tweens.move(t, target->transform().position(), kPutSeconds);
    ++count;
    t.setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (const platform::GameObject* model = fruit->child(0);
        model && model->activeSelf() && model->name() == "mg")
        t.setLocalEulerAngles({0.f, 45.f, -90.f});
    waitTime = 0;
    shell::juice::pop(gameObject());
    if (progress::LevelData* data = progress::LevelData::levelData())
        if (progress::LevelProcess* process = data->levelProcess()) process->Put();
    FixNumText();
}

void PutDowm::fixedUpdate() {
    if (platform::GameObject* sign = maxCvs.get()) sign->setActive(count >= maxCount);
    ++waitTime;
    if (count == 0)
        spawnTime = kRestingSpawnTime;
    else
        ++spawnTime;
    Spawn();
}

void PutDowm::Spawn() {
    SpawnFin* juicer = spawnFin.get();
    if (spawnTime <= maxSpawnTime || count < 1 || !juicer || juicer->enough()) return;
    // With maxSpawnTime at 120 and fruit left in the tray, the next feed comes on the 121st tick
    // from here.
    spawnTime = 0;
    // The newest fruit of the slot: a fruit fed a moment ago still lies there until the juicer
    // takes it in, and a fruit put down meanwhile lands in the same slot.
    const platform::GameObject* from = slot(count - 1);
    platform::GameObject* fruit =
        from && from->childCount() > 0 ? from->child(from->childCount() - 1) : nullptr;
    if (fruit) juicer->Spawn(fruit, fruit->transform().position());
    --count;
    // The juicer moves the fruit out of the tray slot 0.5 s after Spawn, so the number changes
    // just after that, at 0.51 s.
    invoke(&PutDowm::FixNumText, kTextDelay);
}

}  // namespace production
