#include "player/PlayerMove.h"

#include "platform/Runtime.h"
#include "player/Blend.h"
#include "player/UI_Control.h"
#include "shared/DisplayState.h"

namespace player {

float PlayerMove::speed() {
    const UI_Control* joystick = UI_Control::ui_Control.get();
    return joystick ? joystick->speed : 0.f;
}

glm::vec3 PlayerMove::dir() {
    const UI_Control* joystick = UI_Control::ui_Control.get();
    return joystick ? joystick->GetDir() : glm::vec3(0.f);
}

void PlayerMove::awake() {
    playerMove = this;
    restHeight_ = transform().position().y;
    if (shoeLevel >= 1) OpenShoe();
}

void PlayerMove::OpenShoe() {
    if (platform::Animator* a = anm.get()) a->setBool("Shoe", true);
    platform::Transform& root = transform();
    root.setPosition(root.position() + glm::vec3(0.f, kShoeLift, 0.f));
    restHeight_ += kShoeLift;
    for (const auto& shoe : shoes)
        if (platform::GameObject* o = shoe.get()) o->setActive(true);
}

void PlayerMove::update() {
    if (shared::DisplayState::InUI || limitMove) return;
    const auto& input = platform::rt().input;
    if (platform::rt().paused() || input.pressOnButton()) {
        if (move) stopWalking();
        return;
    }
    if (input.pointerHeld() && !input.pointerWentDown()) {
        slowDown.stop();
        move = true;
    }
    if (input.pointerReleased()) stopWalking();
}

// Eases "Speed" down from the value the last walking step set: the joystick may already
// have zeroed its own speed in this frame, depending on which of the two updates ran first.
void PlayerMove::startSlowDown() {
    platform::Ref<platform::Animator> animator = anm;
    const platform::Animator* a = anm.get();
    const float from = a ? a->getFloat("Speed") : speed();
    slowDown = platform::rt()
                   .tweens
                   .value(from, 0.f, kSlowDownSeconds,
                          [animator](float v) {
                              // The animator may be gone before the tween ends, so the callback
                              // holds a Ref and checks it each time.
                              if (platform::Animator* a = animator.get()) a->setFloat("Speed", v);
                          })
                   .linkTo(*this);
}

void PlayerMove::stopWalking() {
    move = false;
    if (platform::Animator* a = anm.get()) a->setBool("Move", false);
    startSlowDown();
}

// The lock hides releases from the frame tick; a finger lifted meanwhile would otherwise
// leave the character walking on by itself once the camera is back.
void PlayerMove::endCameraLock() {
    limitMove = false;
    if (move && !platform::rt().input.pointerHeld()) stopWalking();
}

// The physics lifts a character onto a low step but has no gravity to bring it down again, and
// a table growing in around the player would carry it up onto the top; so before each step
// the root goes back to its walking height, and the step lifts it again only where it stands
// on something.
void PlayerMove::settle() {
    platform::Transform& root = transform();
    glm::vec3 at = root.position();
    if (at.y == restHeight_) return;
    at.y = restHeight_;
    root.setPosition(at);
}

void PlayerMove::fixedUpdate() {
    settle();
    if (!move || limitMove) return;
    if (platform::Animator* a = anm.get()) {
        a->setBool("Move", true);
        a->setFloat("Speed", speed());
    }
    const glm::vec3 d = dir();
    if (d.x == 0.f && d.y == 0.f) return;
    const glm::vec3 step(d.x, 0.f, d.y);
    if (platform::GameObject* model = gameObject().child(0)) {
        platform::Transform& m = model->transform();
        const float t = static_cast<float>(platform::rt().time.deltaTime) * kTurnRate;
        m.setRotation(blend(m.rotation(), platform::Transform::lookRotation(step), t));
    }
    platform::Transform& root = transform();
    root.setPosition(root.position() + step * moveSpeed());
}

void PlayerMove::ChangeCamera() {
    platform::GameObject* rig = gameObject().child(1);
    // Leaves before the lock is set, since no tween would follow to release it.
    if (!rig) return;
    limitMove = true;
    platform::Transform& rigTransform = rig->transform();
    // Saved in local space, so the flight back ends at the same place relative to the player.
    cLPos = rigTransform.localPosition();
    cLRot = rigTransform.localEulerAngles();
    const platform::Transform* target = cTarTrans.get();
    // With no target the rig flies to where it already is, so the chain still runs and unlocks
    // walking.
    const glm::vec3 to = target ? target->position() : rigTransform.position();

    platform::Ref<PlayerMove> self(this);
    platform::Ref<platform::Transform> rigRef(rigTransform);
    auto& tweens = platform::rt().tweens;
    tweens.move(rigTransform, to, kCameraOutSeconds).onComplete([self, rigRef] {
        PlayerMove* p = self.get();
        if (!p) return;
        // Tweening 0 to 0 with no callback serves as a plain timer for the hold. The full sequence
        // lasts 1 + 1 + 0.5 = 2.5 seconds.
        platform::rt()
            .tweens.value(0.f, 0.f, kCameraHoldSeconds, {})
            .linkTo(*p)
            .onComplete([self, rigRef] {
                PlayerMove* p = self.get();
                platform::Transform* r = rigRef.get();
                if (!p || !r) return;
                platform::rt()
                    .tweens.moveLocal(*r, p->cLPos, kCameraBackSeconds)
                    .onComplete([self] {
                        if (PlayerMove* p = self.get()) p->endCameraLock();
                    });
            });
    });
}

}  // namespace player
