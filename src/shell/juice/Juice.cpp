/*
 * Builds the reward effects as widgets on the juice layer and leaves their motion to the Floater,
 * CoinArc and Pop components attached to them. A world point is first turned into a canvas point,
 * and an effect that cannot be placed is dropped without telling the caller. The layer publishes
 * itself in awake; until then nothing rises, arcs or bursts, though pops on existing objects still
 * run.
 */
#include "shell/juice/Juice.h"

#include <cmath>
#include <numbers>

#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/render_data/MeshRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/DisplayState.h"
#include "shell/juice/Floater.h"
#include "shell/juice/Place.h"

namespace shell::juice {
namespace {

constexpr float kRiseSeconds = 0.9f;
constexpr float kRiseSpeed = 300.f;  // canvas units a second
constexpr float kArcSeconds = 0.45f;
constexpr float kCoinSize = 44.f;  // canvas units: half the counter's icon
constexpr int kSparks = 10;
constexpr float kSparkSeconds = 0.6f;
constexpr float kSparkSpeed = 520.f;
const glm::vec4 kGain{1.0f, 0.86f, 0.2f, 1.f};
const glm::vec4 kSpend{1.0f, 0.32f, 0.25f, 1.f};

// A new widget on the layer, or null when there is no layer to draw it on.
platform::GameObject* widget(const char* name, const glm::vec2& size) {
    JuiceLayer* l = JuiceLayer::layer.get();
    if (!l) return nullptr;
    // A child of the layer, so a point from canvasPointOf can be used directly as its local
    // position.
    platform::GameObject& o = platform::rt().scene.createObject(name, &l->gameObject());
    o.addComponent<platform::RectTransform>().sizeDelta = size;
    return &o;
}

// Null both when no layer has been published and when its object has no RectTransform; callers
// treat the two alike.
platform::RectTransform* layerRect() {
    JuiceLayer* l = JuiceLayer::layer.get();
    return l ? l->gameObject().getComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

void JuiceLayer::awake() {
    layer = platform::Ref<JuiceLayer>(*this);
}

std::optional<glm::vec2> canvasPointOf(const glm::vec3& world) {
    platform::RectTransform* rect = layerRect();
    const platform::Camera* camera = platform::Camera::main();
    if (!rect || !camera) return std::nullopt;
    const glm::vec3 screen = camera->worldToScreenPoint(world);
    // A depth of zero or less has no usable place on the screen, so it is refused here before x
    // and y are converted.
    if (screen.z <= 0.f) return std::nullopt;
    return rect->screenPointToLocalPoint({screen.x, screen.y});
}

std::optional<glm::vec2> counterPoint() {
    platform::RectTransform* rect = layerRect();
    platform::Text* text = shared::DisplayState::CoinText.get();
    platform::GameObject* bar = text ? text->gameObject().parent() : nullptr;
    // The icon is found by its place in the tree: it must be the first child of the coin text's
    // parent. Putting another widget first would send the coins there.
    if (!rect || !bar || bar->childCount() == 0) return std::nullopt;
    auto* icon = bar->child(0)->getComponent<platform::RectTransform>();
    if (!icon) return std::nullopt;
    return rect->screenPointToLocalPoint(icon->screenRect().center());
}

void bumpCounter() {
    platform::Text* text = shared::DisplayState::CoinText.get();
    if (!text) return;
    platform::GameObject& o = text->gameObject();
    // One Pop is kept on the text and reused, since its start knows whether a swell is still
    // running. A second component would take the scale of the moment as its base and could leave
    // the text enlarged.
    Pop* pop = o.getComponent<Pop>();
    if (!pop) pop = &o.addComponent<Pop>();
    pop->start(0.25f);
}

void rise(const glm::vec3& world, const std::string& line, const glm::vec4& color) {
    const std::optional<glm::vec2> at = canvasPointOf(world);
    if (!at) return;
    // With a drop shadow, so it reads over a light floor as well as a dark one.
    const glm::vec2 size(60.f * static_cast<float>(line.size()) + 40.f, 110.f);
    // The box widens with the length of the text: "+5" is 60 * 2 + 40 = 160 units wide.
    platform::GameObject* o = widget("Rise", size);
    if (!o) return;
    // Serves until the Floater's first update, which works the place out afresh from the world
    // point.
    o->transform().setLocalPosition({*at, 0.f});
    // Both copies of the text hang under the one widget, so a single Floater moves, scales and
    // fades them together.
    const auto label = [&](const char* name, const glm::vec2& offset, const glm::vec4& c) {
        platform::GameObject& l = platform::rt().scene.createObject(name, o);
        l.addComponent<platform::RectTransform>().sizeDelta = size;
        l.transform().setLocalPosition({offset, 0.f});
        auto& text = l.addComponent<platform::Text>();
        text.text = line;
        text.fontSize = 88.f;
        text.color = c;
    };
    // The fade multiplies each text's own alpha, so the shadow keeps its fainter 0.55 share
    // throughout.
    label("Shadow", {5.f, -5.f}, {0.f, 0.f, 0.f, 0.55f});
    label("Label", {0.f, 0.f}, color);
    auto& f = o->addComponent<Floater>();
    f.anchor = world;
    f.drift = {0.f, kRiseSpeed};
    f.seconds = kRiseSeconds;
}

void riseCoins(const glm::vec3& world, int coins) {
    if (coins == 0) return;
    // Appended, not "+" + ...: GCC 12 warns wrongly on that.
    std::string line(1, coins > 0 ? '+' : '-');
    // Widened before it is negated, because the lowest int has no positive counterpart:
    // -2147483648 becomes 2147483648 instead of overflowing.
    line += std::to_string(coins > 0 ? coins : -static_cast<long long>(coins));
    rise(world, line, coins > 0 ? kGain : kSpend);
}

void coinToCounter(const glm::vec3& world) {
    const std::optional<glm::vec2> from = canvasPointOf(world);
    const std::optional<glm::vec2> to = counterPoint();
    if (!from || !to) return;
    platform::GameObject* o = widget("CoinArc", glm::vec2(kCoinSize));
    if (!o) return;
    o->transform().setLocalPosition({*from, 0.f});
    auto& image = o->addComponent<platform::Image>();
    image.shape = platform::ImageShape::Circle;
    image.color = kGain;
    image.effect = true;
    auto& arc = o->addComponent<CoinArc>();
    // Both ends are fixed at launch in canvas units, so unlike a Floater the coin does not follow
    // its world point when the camera moves.
    arc.from = *from;
    arc.to = *to;
    arc.seconds = kArcSeconds;
}

void burst(const glm::vec3& world) {
    // Tested once before any spark is made; each Floater would work out the same point and hide
    // its spark.
    if (!canvasPointOf(world)) return;
    for (int i = 0; i < kSparks; ++i) {
        // Even sparks are larger and slower, 38 units at 364 a second, and odd ones are 26 units
        // at 520, which spreads the burst into two rings. Sparks 0, 3, 6 and 9 are white.
        platform::GameObject* o = widget("Spark", glm::vec2(i % 2 ? 26.f : 38.f));
        if (!o) return;
        auto& image = o->addComponent<platform::Image>();
        image.shape = platform::ImageShape::Circle;
        image.color = i % 3 ? kGain : glm::vec4(1.f);
        image.effect = true;
        // Sparks stand 36 degrees apart, and the quarter step turns the ring by 9, so the first
        // two leave at 9 and 45 degrees.
        const float angle = 2.f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.25f) /
                            static_cast<float>(kSparks);
        const float speed = kSparkSpeed * (i % 2 ? 1.f : 0.7f);
        // Attached after the image has its colour, because the update below records the alpha that
        // the fade starts from.
        auto& f = o->addComponent<Floater>();
        f.anchor = world;
        f.drift = speed * glm::vec2(std::cos(angle), std::sin(angle));
        f.seconds = kSparkSeconds;
        f.update();  // placed before its first drawing
    }
}

void pop(platform::GameObject& parts) {
    for (const auto& child : parts.children()) {
        platform::GameObject& c = *child;
        // Tests the direct children only. One with a collider is passed over even if it also has a
        // mesh.
        if (!c.getComponent<platform::MeshRenderer>() || c.getComponent<platform::Collider>())
            continue;
        Pop* p = c.getComponent<Pop>();
        if (!p) p = &c.addComponent<Pop>();
        // Peaks at 1.08 times the child's scale; a serve during an earlier swell restarts it from
        // the same base.
        p->start(0.08f);
    }
}

}  // namespace shell::juice
