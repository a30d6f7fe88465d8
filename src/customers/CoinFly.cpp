/*
 * Moves a pile's coins into a temporary container, throws them up and flies them one by one to the
 * collector, paying the wallet as they land. CoinFly starts the timers, a timer hands its coin to
 * depart, and the landing tween set up there calls Land on the container's CoinFlight. All paths
 * to the wallet share inFlight: whichever takes a coin off that count pays for it. The callbacks
 * hold Refs and look them up when they run, because the coin, the collector or the container may
 * be gone by then.
 */
#include "customers/CoinFly.h"

#include <algorithm>
#include <cmath>

#include "customers/CoinFace.h"
#include "platform/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "progress/M_Coin.h"
#include "shell/M_Setting.h"
#include "shell/Sounds.h"
#include "shell/juice/Juice.h"

namespace customers {
namespace {

constexpr float kSpreadSeconds = 1.5f;
constexpr float kJumpScale = 1.5f;
constexpr float kJumpScaleSeconds = 0.5f;
constexpr float kJumpUp = 10.f;
constexpr float kFaceSeconds = 0.6f;
constexpr float kPauseSeconds = 0.4f;
constexpr float kLandSeconds = 0.5f;
constexpr float kLandScale = 0.3f;
constexpr float kLandScaleSeconds = 0.5f;
// Longer than kLandSeconds, so the coin still exists when its landing callback reads its position.
constexpr float kCoinLifetime = 0.6f;
// Must outlast the slowest coin. The last one leaves before 0.4 + 1.5 s and lands 0.5 s later, so
// all are down before 2.4 s.
constexpr float kContainerLifetime = 3.f;

void jump(platform::GameObject& coin, platform::Random& random) {
    platform::Rigidbody* body = coin.getComponent<platform::Rigidbody>();
    if (!body) return;
    // The table holds the pile up; our ground plane is the floor, so the pile's coins rest
    // as kinematic bodies until they jump.
    body->isKinematic = false;
    const int x = random.range(-3, 3);
    const int z = random.range(-3, 3);
    body->addImpulse({static_cast<float>(x), kJumpUp, static_cast<float>(z)});
}

void depart(platform::GameObject& coin, platform::Transform* target,
            platform::Ref<CoinFlight> flight) {
    platform::Runtime& r = platform::rt();
    if (!target) return;  // the collector is gone: the container pays this coin
    platform::Transform* collector = target->parent();
    // The coin gets its new parent before the tween starts, so local zero is the collector's own
    // origin and the flight follows a moving player. It also takes the coin out of the container,
    // whose end no longer concerns it.
    coin.setParent(collector ? &collector->gameObject() : nullptr, true);
    const platform::Ref<platform::GameObject> landing(coin);
    r.tweens.moveLocal(coin.transform(), glm::vec3(0.f), kLandSeconds)
        .onComplete([flight, landing] {
            if (CoinFlight* f = flight.get()) f->Land();
            // Where it lands, the coin goes on to the counter as a small coin on the display.
            if (platform::GameObject* c = landing.get())
                shell::juice::coinToCounter(c->transform().position());
        });
    r.tweens.scale(coin.transform(), kLandScale, kLandScaleSeconds);
    r.scene.destroy(coin, kCoinLifetime);
}

}  // namespace

void CoinFlight::Land() {
    // payTheRest may already have paid for coins still in the air; those land here with the count
    // at zero and add nothing.
    if (inFlight <= 0) return;
    inFlight -= 1;
    progress::M_Coin::GetCoin(1);
    // Up the major scale, one step a coin, for at most two octaves.
    constexpr int kSteps[] = {0, 2, 4, 5, 7, 9, 11};
    // The ninth coin has landed_ 8, so step 8: 12 * 1 + kSteps[1] = 14 semitones, a pitch of about
    // 2.24. From the fifteenth coin on, step stays 14, which is 24 semitones or pitch 4.
    const int step = std::min(landed_++, 14);
    const int semitones = 12 * (step / 7) + kSteps[step % 7];
    shell::playSound(shell::sound::kCoinCollected, std::exp2(static_cast<float>(semitones) / 12.f));
}

void CoinFlight::payTheRest() {
    if (inFlight <= 0) return;
    const int unpaid = inFlight;
    // Cleared before paying, so a later landing or a second call finds nothing left to pay.
    inFlight = 0;
    progress::M_Coin::GetCoin(unpaid);
}

void CoinFlight::onDestroy() {
    payTheRest();
}

void CoinFlight::endWithLevel() {
    // Paying first leaves onDestroy with a count of zero when the container goes.
    payTheRest();
    platform::rt().scene.destroy(gameObject());
}

void CoinFlight::PayAll(platform::Scene& scene) {
    for (CoinFlight* flight : scene.findComponents<CoinFlight>(true)) flight->payTheRest();
}

void CoinFly(platform::GameObject& pile, platform::Transform& target) {
    platform::Runtime& r = platform::rt();
    const std::size_t count = pile.childCount();
    // Five coins give 0.3 s, so they leave 0.4, 0.7, 1.0, 1.3 and 1.6 s after the call. An empty
    // pile skips the division; its container still lives its 3 s.
    const float soloTime = count > 0 ? kSpreadSeconds / static_cast<float>(count) : 0.f;

    platform::GameObject& container = r.scene.createObject("CoinFly");
    container.transform().setPosition(pile.transform().position());
    container.transform().setRotation(pile.transform().rotation());
    CoinFlight& flight = container.addComponent<CoinFlight>();
    flight.inFlight = static_cast<int>(count);
    // Each move takes the pile's first child away, so child 0 is the next coin every time. The
    // count was read beforehand because childCount shrinks during the loop.
    for (std::size_t i = 0; i < count; ++i) pile.child(0)->setParent(&container, true);

    const platform::Transform* face = coinFaceTarget();
    const platform::Ref<platform::Transform> targetRef(target);
    const platform::Ref<CoinFlight> flightRef(flight);
    for (std::size_t k = 0; k < count; ++k) {
        platform::GameObject& coin = *container.child(k);
        r.tweens.scale(coin.transform(), kJumpScale, kJumpScaleSeconds);
        jump(coin, r.random);
        if (platform::GameObject* body = coin.child(0); body && face)
            r.tweens.lookAt(body->transform(), face->position(), kFaceSeconds);

        const platform::Ref<platform::GameObject> coinRef(coin);
        const float wait = soloTime * static_cast<float>(k);
        // Two timers in a row: the pause is the same for the whole pile, then wait sets this
        // coin's turn. Coin k stays in the container until its turn, so child(k) above is still
        // the right one throughout this loop.
        r.tweens.value(0.f, 0.f, kPauseSeconds, {})
            .linkTo(coin)
            .onComplete([coinRef, targetRef, flightRef, wait] {
                platform::GameObject* c = coinRef.get();
                if (!c) return;
                platform::rt()
                    .tweens.value(0.f, 0.f, wait, {})
                    .linkTo(*c)
                    .onComplete([coinRef, targetRef, flightRef] {
                        if (platform::GameObject* c = coinRef.get())
                            depart(*c, targetRef.get(), flightRef);
                    });
            });
    }

    const platform::Ref<platform::GameObject> containerRef(container);
    r.tweens.value(0.f, 0.f, kContainerLifetime, {}).linkTo(container).onComplete([containerRef] {
        if (platform::GameObject* c = containerRef.get()) platform::rt().scene.destroy(*c);
        shell::M_Setting::ZD();
    });
}

}  // namespace customers
