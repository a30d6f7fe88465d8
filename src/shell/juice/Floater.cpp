/*
 * Moves three short effects frame by frame, each from its own age, advanced by the frame's delta
 * time and clamped to a fraction t of its length. Floater and CoinArc destroy their object when t
 * reaches 1, while Pop only stops and stays in place to be started again.
 */
#include "shell/juice/Floater.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/juice/Juice.h"
#include "shell/juice/Place.h"

namespace shell::juice {
namespace {

// The alpha of every Text and Image on the object and its children, in that order.
template <class Visit>
void eachAlpha(platform::GameObject& o, Visit visit) {
    if (auto* t = o.getComponent<platform::Text>()) visit(t->color.a);
    if (auto* i = o.getComponent<platform::Image>()) visit(i->color.a);
    for (const auto& child : o.children()) eachAlpha(*child, visit);
}

}  // namespace

void Floater::update() {
    platform::Runtime& r = platform::rt();
    age += static_cast<float>(r.time.deltaTime);
    const float t = std::min(1.f, age / seconds);
    if (t >= 1.f) {
        r.scene.destroy(gameObject());
        return;
    }
    // Taken before the first fade. Later frames multiply these stored values, because fading the
    // current alpha again would compound from frame to frame.
    if (alphas_.empty()) eachAlpha(gameObject(), [this](float& a) { alphas_.push_back(a); });
    const std::optional<glm::vec2> at = canvasPointOf(anchor);
    // Grows from half size to full size by t = 0.1, then holds.
    gameObject().transform().setLocalScale(glm::vec3(std::min(1.f, 0.5f + 5.f * t)));
    // Slow at first: at t = 0.5 the alpha is still 0.75 of its start. With no canvas point the
    // widget turns invisible but keeps ageing, so it still ends on time.
    const float fade = at ? 1.f - t * t : 0.f;
    std::size_t k = 0;
    eachAlpha(gameObject(), [&](float& a) {
        if (k < alphas_.size()) a = alphas_[k++] * fade;
    });
    // The drift eases out: 300 units a second over 0.9 s has moved 101.25 units at half time and
    // nears 135 at the end.
    if (at) gameObject().transform().setLocalPosition({*at + drift * age * (1.f - 0.5f * t), 0.f});
}

void CoinArc::update() {
    platform::Runtime& r = platform::rt();
    age += static_cast<float>(r.time.deltaTime);
    const float t = std::min(1.f, age / seconds);
    // Eased in: the coin leaves gently and speeds into the counter.
    const float e = t * t;
    // The added height is greatest at e = 0.5, where 4 * 0.5 * 0.5 = 1 gives the full lift.
    // Because of the easing that comes at about 71% of the flight time.
    const glm::vec2 p = from + (to - from) * e + glm::vec2(0.f, lift * 4.f * e * (1.f - e));
    gameObject().transform().setLocalPosition({p, 0.f});
    gameObject().transform().setLocalScale(glm::vec3(1.f - 0.4f * e));
    if (t < 1.f) return;
    bumpCounter();
    r.scene.destroy(gameObject());
}

void Pop::start(float withAmount) {
    // Taken only when no pop is running; a restart in mid-swell would otherwise adopt the enlarged
    // scale as its base.
    if (!running_) base_ = gameObject().transform().localScale();
    running_ = true;
    amount = withAmount;
    age = 0.f;
}

void Pop::update() {
    if (!running_) return;
    age += static_cast<float>(platform::rt().time.deltaTime);
    const float t = std::min(1.f, age / seconds);
    // The sine is zero at both ends, so the last frame lands back on the base scale; an amount of
    // 0.25 peaks at 1.25 times it.
    const float swell = 1.f + amount * std::sin(std::numbers::pi_v<float> * t);
    gameObject().transform().setLocalScale(base_ * swell);
    if (t >= 1.f) running_ = false;
}

}  // namespace shell::juice
