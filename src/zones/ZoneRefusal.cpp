/*
 * Answers a refused payment with a sound and two tweens started together, one moving the zone's
 * price holder and the other the coin counter. Both run t from 0 to 1 through the same fading
 * sine, so they end at rest. The counter's tween and rest position are shared between zones, so
 * one zone's refusal can take over a shake another began.
 */
#include "zones/ZoneRefusal.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/render_data/MeshRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/DisplayState.h"
#include "shell/Sounds.h"

namespace zones {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kShakeWidth = 0.08f;  // square units
constexpr int kShakes = 3;
const glm::vec4 kRefusedRed{0.95f, 0.2f, 0.15f, 1.f};

}  // namespace

void ZoneRefusal::refuse() {
    platform::Runtime& r = platform::rt();
    // Calls inside the window are dropped whole, silent and uncounted. last_ starts far in the
    // past, so the first call passes.
    if (r.time.time - last_ < kEvery) return;
    last_ = r.time.time;
    ++refused;
    shell::playSound(shell::sound::kCannotPay);
    platform::Ref<ZoneRefusal> self(this);
    shaking_.stop();
    shaking_ = r.tweens
                   .value(0.f, 1.f, kSeconds,
                          [self](float t) {
                              if (ZoneRefusal* z = self.get()) z->shake(t);
                          })
                   .ease(platform::Ease::Linear)
                   .linkTo(*this);
    shakeCounter();
}

void ZoneRefusal::shake(float t) {
    platform::GameObject* holder = gameObject().child(0);
    if (!holder) return;
    const float fade = 1.f - t;
    // Three full swings that shrink: at t = 1/12 the sine is 1 and x is 0.08 * 11/12, about 0.073.
    // At t = 1 the holder is back at its local origin, which is taken as its rest.
    const float x = kShakeWidth * fade * std::sin(t * kShakes * 2.f * kPi);
    holder->transform().setLocalPosition({x, 0.f, 0.f});
    // The border flashes red and fades back to white with the shake.
    for (const auto& child : holder->children())
        if (child->name() == "Border")
            if (auto* mesh = child->getComponent<platform::MeshRenderer>())
                mesh->color = glm::mix(glm::vec4(1.f), kRefusedRed, fade);
}

void ZoneRefusal::shakeCounter() {
    platform::Text* text = shared::DisplayState::CoinText.get();
    platform::GameObject* bar = text ? text->gameObject().parent() : nullptr;
    auto* place = bar ? bar->getComponent<platform::RectTransform>() : nullptr;
    if (!place) return;
    // A shake cut short by the next (another zone's) starts again from the same rest.
    if (!counterShake.active()) counterRest = place->anchoredPosition();
    // Must follow the check above: a counter resting at x 100 but caught at 112 would otherwise
    // take 112 as its rest and creep sideways.
    counterShake.stop();
    // The callback holds the text, not this zone, so it does not depend on the zone still
    // existing.
    platform::Ref<platform::Text> ref(*text);
    counterShake =
        platform::rt()
            .tweens
            .value(0.f, 1.f, kSeconds,
                   [ref](float t) {
                       platform::Text* counter = ref.get();
                       platform::GameObject* o = counter ? counter->gameObject().parent() : nullptr;
                       auto* at = o ? o->getComponent<platform::RectTransform>() : nullptr;
                       if (!at) return;
                       const float fade = 1.f - t;
                       const float x = kCounterShake * fade * std::sin(t * kShakes * 2.f * kPi);
                       at->setAnchoredPosition(counterRest.here() + glm::vec2(x, 0.f));
                       // Red peaks halfway and is gone at the end, unlike the border, which starts
                       // at full red.
                       counter->color = glm::mix(glm::vec4(1.f), kRefusedRed, std::sin(t * kPi));
                   })
            .ease(platform::Ease::Linear);
}

}  // namespace zones
