/*
 * Lets the player collect a pile of coins once by walking into it. The touch does the bookkeeping
 * at once through LevelData and firstCoin; the flight that follows changes no count, so losing a
 * coin on its way costs nothing. onTriggerEnter hands the pile's children to fly one by one, and
 * fly throws each up, then draws it in to the collector and destroys it.
 */
#include "customers/StartCoin.h"

#include "customers/CoinFace.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "progress/LevelData.h"
#include "progress/LevelProcessProgress.h"
#include "shell/M_Setting.h"
#include "shell/juice/Juice.h"

namespace customers {

void StartCoin::start() {
    // The pile shows while firstCoin is 0 or less; a touch raises it, so a later start hides the
    // pile.
    gameObject().setActive(progress::LevelProcessProgress::firstCoin <= 0);
}

void StartCoin::onTriggerEnter(platform::Collider& other) {
    if (isUse || !other.compareTag("Player")) return;
    shell::M_Setting::ZD();
    // Set before the payout, so a second entry by the player changes nothing.
    isUse = true;
    if (progress::LevelData* data = progress::LevelData::levelData()) {
        data->InitCoin();
        shell::juice::riseCoins(transform().position() + glm::vec3(0.f, 1.f, 0.f), data->coinNum);
    }
    progress::LevelProcessProgress::firstCoin = progress::LevelProcessProgress::firstCoin + 1;

    platform::GameObject* hand = other.gameObject().parent();
    // The collector is two levels above the collider that touched the pile, and stays null if
    // either parent is missing.
    platform::GameObject* collector = hand ? hand->parent() : nullptr;
    const int count = static_cast<int>(gameObject().childCount());
    // The last child goes first: of five coins, child 4 gets a = 0 and child 0 gets a = 4. The
    // coins change parent later, in their timers, so the indices hold during the loop.
    for (int i = count - 1; i >= 0; --i)
        fly(*gameObject().child(static_cast<std::size_t>(i)), count - 1 - i, collector);
}

void StartCoin::fly(platform::GameObject& coin, int a, platform::GameObject* collector) {
    platform::Runtime& r = platform::rt();
    r.tweens.scale(coin.transform(), kJumpScale, kJumpScaleSeconds);
    if (platform::Rigidbody* body = coin.getComponent<platform::Rigidbody>()) {
        const int x = r.random.range(-3, 3);
        const int z = r.random.range(-3, 3);
        body->addImpulse({static_cast<float>(x), kJumpUp, static_cast<float>(z)});
    }
    const platform::Transform* target = coinFaceTarget();
    if (platform::GameObject* face = coin.child(0); face && target) {
        platform::Transform& t = face->transform();
        // Copied at the touch, so both turns aim at where the rig stood then, even if it moves
        // during the spin.
        const glm::vec3 point = target->position();
        const platform::Ref<platform::Transform> faceRef(t);
        r.tweens
            .rotateLocalEuler(t, t.localEulerAngles() - glm::vec3(0.f, 180.f, 0.f), kSpinSeconds)
            .onComplete([faceRef, point] {
                if (platform::Transform* f = faceRef.get())
                    platform::rt().tweens.lookAt(*f, point, kFaceSeconds);
            });
        r.tweens.lookAt(t, point, kFaceSeconds);
    }

    const platform::Ref<platform::GameObject> coinRef(coin);
    const platform::Ref<platform::GameObject> collectorRef(collector);
    // The stagger grows with a, so the coins leave one after another following the shared pause.
    r.tweens.value(0.f, 0.f, kPauseSeconds + kStaggerSeconds * static_cast<float>(a), {})
        .linkTo(coin)
        .onComplete([coinRef, collectorRef] {
            platform::GameObject* c = coinRef.get();
            if (!c) return;
            // As a trigger the coin no longer bumps into the player or other coins on its way in.
            if (auto* box = c->getComponent<platform::BoxCollider>()) box->isTrigger = true;
            c->setParent(collectorRef.get(), true);
            platform::Tweens& tweens = platform::rt().tweens;
            tweens.moveLocal(c->transform(), kGatherPoint, kGatherSeconds);
            // Shrinking takes as long as the move, so the coin vanishes as it arrives, and its end
            // is timed from there.
            tweens.scale(c->transform(), 0.f, kGatherSeconds).onComplete([coinRef] {
                if (platform::GameObject* c = coinRef.get())
                    platform::rt().scene.destroy(*c, kAfterGatherLifetime);
            });
        });
}

}  // namespace customers
