/*
 * Turns each raw fruit into a juice through a chain of timed steps and hands finished juices to
 * carriers. Spawn schedules enterSlot and the knives; enterSlot starts the ride and both cuts; the
 * end of the ride calls sink, whose end calls showJuice. spawnNum counts a fruit from Spawn until
 * its juice is handed over, while finishNum counts only juices that have arrived in their slot.
 * Both drop together in onTriggerStay, which is what makes room for the tray to feed again.
 */
#include "production/SpawnFin.h"

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "production/Carrier.h"
#include "production/Item.h"
#include "production/JuicerRefusal.h"
#include "production/PlayerHand.h"
#include "progress/LevelProcessProgress.h"
#include "shell/M_Setting.h"
#include "shell/Sounds.h"

namespace production {

int SpawnFin::capacity() const {
    const std::vector<int>& levels = progress::LevelProcessProgress::buildLevel.get();
    const int level =
        finType >= 0 && finType < static_cast<int>(levels.size()) ? levels[finType] : 0;
    // With maxSpawnNum at 8, level 3 gives 8 + 4 * 2 = 16. A finType outside the list counts as
    // level 0, which gives 8 - 4 = 4.
    return maxSpawnNum + kCapacityPerLevel * (level - 1);
}

template <class Step>
void SpawnFin::then(platform::TweenHandle tween, platform::GameObject& item, Step step) {
    platform::Ref<SpawnFin> self(this);
    platform::Ref<platform::GameObject> target(item);
    tween.onComplete([self, target, step] {
        SpawnFin* juicer = self.get();
        platform::GameObject* o = target.get();
        if (juicer && o) step(*juicer, *o);
    });
}

template <class Step>
void SpawnFin::after(float seconds, platform::GameObject& item, Step step) {
    // The tween runs from 0 to 0, so only its completion matters: it serves as a timer.
    then(platform::rt().tweens.value(0.f, 0.f, seconds, {}).linkTo(*this), item, step);
}

void SpawnFin::Spawn(platform::GameObject* item, glm::vec3 /*oriPos*/) {
    if (!item) return;
    // Counted at once rather than on entering a slot 0.5 s later, so enough() already includes
    // this fruit when the tray next asks.
    ++spawnNum;
    // Chosen once and passed down the chain: the same index picks the fruit model under the item
    // and the juice model under its holder.
    const int kind = Item::childActive(item, 0) ? 0 : 1;
    item->transform().setLocalEulerAngles(glm::vec3(0.f));
    after(kSlotAt, *item, [kind](SpawnFin& j, platform::GameObject& o) { j.enterSlot(o, kind); });
    after(kFirstKnifeAt, *item,
          [](SpawnFin& j, platform::GameObject&) { j.pressKnife(j.kinfeAnmt_1.get()); });
    after(kSecondKnifeAt, *item,
          [](SpawnFin& j, platform::GameObject&) { j.pressKnife(j.kinfeAnmt_2.get()); });
}

void SpawnFin::pressKnife(platform::Animator* knife) {
    if (knife) knife->setBool("Cut", true);
    invoke(&SpawnFin::KinfeDown, kKnifeSeconds);
}

// One callback clears both knives. The first is set at 0.7 s and cleared at 0.8 s, before the
// second is set at 1.35 s, so the two cuts of one fruit do not disturb each other.
void SpawnFin::KinfeDown() {
    if (platform::Animator* a = kinfeAnmt_1.get()) a->setBool("Cut", false);
    if (platform::Animator* a = kinfeAnmt_2.get()) a->setBool("Cut", false);
}

void SpawnFin::enterSlot(platform::GameObject& item, int kind) {
    platform::GameObject* freeSlot = nullptr;
    for (const auto& s : gameObject().children())
        if (s->childCount() == 0) {
            freeSlot = s.get();
            break;
        }
    // With no free slot the item stays where it is, still counted: the content gives every
    // juicer as many slots as its largest capacity.
    if (!freeSlot) return;
    // From here the juicer slot has a child, so the next fruit's search passes over it.
    item.setParent(freeSlot, true);
    // This name keeps onTriggerStay from handing the item out until showJuice has finished with
    // it.
    item.setName(std::string(kWaitName));
    platform::Transform& t = item.transform();
    const platform::Transform* from = startPos.get();
    const platform::Transform* to = endPos.get();
    if (from) t.setPosition(from->position());
    // Without endPos the item stays in place but the tween still lasts kRideSeconds, so sink
    // follows both cuts as usual.
    const glm::vec3 end = to ? to->position() : t.position();
    then(platform::rt().tweens.move(t, end, kRideSeconds).ease(platform::Ease::Linear), item,
         [kind](SpawnFin& j, platform::GameObject& o) { j.sink(o, kind); });
    after(kFirstCutAfterSlot, item, [kind](SpawnFin& j, platform::GameObject& o) {
        j.cut(o, kind, Item::kFirstCutMarkers, false);
    });
    after(kSecondCutAfterSlot, item, [kind](SpawnFin& j, platform::GameObject& o) {
        j.cut(o, kind, Item::kSecondCutMarkers, true);
    });
}

void SpawnFin::cut(platform::GameObject& item, int kind, int markers, bool restartEffect) {
    platform::GameObject* fruit = item.child(kind);
    const platform::GameObject* poses = item.child(markers);
    if (!fruit) return;
    if (platform::GameObject* effect = fruit->child(Item::kCutEffect)) {
        // Switching the effect off first makes the second cut start it anew, as the first cut left
        // it active.
        if (restartEffect) effect->setActive(false);
        effect->setActive(true);
    }
    if (!poses) return;
    auto& tweens = platform::rt().tweens;
    for (int i = 0; i < Item::kPieceCount; ++i) {
        platform::GameObject* piece = fruit->child(i);
        const platform::GameObject* marker = poses->child(i);
        if (!piece || !marker) continue;
        const platform::Transform& m = marker->transform();
        // Marker poses are local, so the pieces spread relative to the fruit while the whole item
        // keeps riding.
        tweens.moveLocal(piece->transform(), m.localPosition(), kPieceSeconds);
        tweens.rotateLocal(piece->transform(), m.localRotation(), kPieceSeconds);
    }
}

void SpawnFin::sink(platform::GameObject& item, int kind) {
    if (Dvs* d = dvs.get()) d->DVSAdd();
    auto& tweens = platform::rt().tweens;
    platform::Transform& t = item.transform();
    // The shrink takes 0.4 s and the move 0.5 s. The next step hangs on the longer one, so no
    // shrink is still running when showJuice sets the scale.
    tweens.scale(t, 0.f, kShrinkSeconds);
    then(tweens.move(t, t.position() - glm::vec3(0.f, kSinkDepth, 0.f), kSinkSeconds), item,
         [kind](SpawnFin& j, platform::GameObject& o) { j.showJuice(o, kind); });
}

void SpawnFin::showJuice(platform::GameObject& item, int kind) {
    if (platform::GameObject* fruit = item.child(kind)) fruit->setActive(false);
    if (platform::GameObject* holder = item.child(Item::kJuiceHolder))
        if (platform::GameObject* juice = holder->child(kind)) juice->setActive(true);
    platform::Transform& t = item.transform();
    t.setLocalScale(glm::vec3(kJuiceScale));
    const platform::Transform* slot = t.parent();
    then(platform::rt().tweens.move(t, slot ? slot->position() : t.position(), kFlySeconds), item,
         [](SpawnFin& j, platform::GameObject& o) {
             // The count and the name change together on arrival, because onTriggerStay checks
             // finishNum first and then searches by name.
             ++j.finishNum;
             o.setName(std::string(kFinishName));
             shell::playSound(shell::sound::kJuiceReady);
         });
}

void SpawnFin::fixedUpdate() {
    ++waitTime;
    if (platform::GameObject* sign = maxCvs.get()) sign->setActive(enough());
}

void SpawnFin::onTriggerStay(platform::Collider& other) {
    if (finishNum < 1 || waitTime <= maxWaitTime) return;
    PlayerHand* hand = handOf(other);
    if (!hand) return;
    switch (hand->carrier()) {
        case CarrierKind::Worker:
            return;
        case CarrierKind::Waiter:
            // A waiter without this component is served like the player; one that has it can turn
            // down each juicer separately.
            if (const auto* w = carrierRoot(hand->gameObject())->getComponent<JuicerRefusal>())
                if (finType == 0 ? w->refuse() : w->refuse1()) return;
            break;
        case CarrierKind::Player:
            break;
    }
    if (!hand->CanGet()) return;
    shell::M_Setting::ZD();
    waitTime = 0;
    const auto& slots = gameObject().children();
    // Searched from the last slot back, skipping empty slots and items still being processed; one
    // juice is handed over per interval.
    for (auto s = slots.rbegin(); s != slots.rend(); ++s) {
        platform::GameObject* juice = (*s)->child(0);
        if (!juice || juice->name() == kWaitName) continue;
        hand->GetItem(juice);
        --spawnNum;
        --finishNum;
        return;
    }
}

}  // namespace production
