/*
 * Turns a zone's offer into a picture. Each update asks the TriggerCheck beside it for the current
 * offer, rebuilds the model when the kind or upgrade state has changed, then tints the square,
 * border and price by comparing the wallet with the coins still owed. The shapes and the colours
 * come from two separate lookups on the offer, and shown_ keeps the offer last built so that model
 * and tint agree.
 */
#include "zones/ZoneLook.h"

#include <vector>

#include "platform/Runtime.h"
#include "platform/render_data/MeshRenderer.h"
#include "platform/ui/WorldLabel.h"
#include "progress/M_Coin.h"
#include "zones/TriggerCheck.h"

namespace zones {
namespace {

using platform::Primitive;

// One shape of a kind's model, in the square's units (the square spans -0.5..0.5 in x and z).
struct Part {
    Primitive primitive;
    glm::vec3 position;
    glm::vec3 scale;
    glm::vec4 colour;
};

// The model stands in the upper half of the square, the price below it; it is drawn larger than
// its parts' numbers, so that it reads from across the room.
constexpr float kRow = 0.13f;
// Set on the icon that holds the parts, so it stretches their positions as well as their sizes: a
// part at height 0.2 stands at 0.3, and the row at z 0.13 lands at 0.195.
constexpr float kIconScale = 1.5f;

const glm::vec4 kWood{0.62f, 0.42f, 0.25f, 1.f};
const glm::vec4 kWhite{0.97f, 0.97f, 0.95f, 1.f};
const glm::vec4 kOrange{1.f, 0.6f, 0.1f, 1.f};
const glm::vec4 kSkin{0.98f, 0.8f, 0.65f, 1.f};
const glm::vec4 kDark{0.2f, 0.2f, 0.25f, 1.f};
const glm::vec4 kGold{1.f, 0.82f, 0.2f, 1.f};

// The lists are function statics, filled on the first call and kept until the program ends, which
// is what allows returning a reference. An empty list is valid: build then makes an icon without
// shapes.
const std::vector<Part>& partsOf(const ZoneOffer& offer) {
    static const std::vector<Part> table = {
        {Primitive::Cylinder, {0.f, 0.2f, kRow}, {0.42f, 0.04f, 0.42f}, kWood},
        {Primitive::Cube, {0.f, 0.1f, kRow}, {0.06f, 0.2f, 0.06f}, kWood},
        {Primitive::Cylinder, {0.09f, 0.26f, kRow}, {0.07f, 0.1f, 0.07f}, kOrange},
    };
    static const std::vector<Part> juicer = {
        {Primitive::Cube, {0.f, 0.12f, kRow}, {0.3f, 0.24f, 0.22f}, kWhite},
        {Primitive::Sphere, {0.f, 0.3f, kRow}, {0.2f, 0.2f, 0.2f}, kOrange},
        {Primitive::Cylinder, {0.12f, 0.08f, kRow - 0.13f}, {0.08f, 0.14f, 0.08f}, kOrange},
    };
    // The juicer is drawn smaller and moved to x -0.1, which leaves room at x 0.16 for a gold
    // arrow made of a cone above a bar.
    static const std::vector<Part> upgrade = {
        {Primitive::Cube, {-0.1f, 0.1f, kRow}, {0.22f, 0.2f, 0.2f}, kWhite},
        {Primitive::Sphere, {-0.1f, 0.25f, kRow}, {0.15f, 0.15f, 0.15f}, kOrange},
        {Primitive::Cone, {0.16f, 0.3f, kRow}, {0.2f, 0.2f, 0.2f}, kGold},
        {Primitive::Cube, {0.16f, 0.12f, kRow}, {0.08f, 0.18f, 0.08f}, kGold},
    };
    static const std::vector<Part> car = {
        {Primitive::Cube, {0.f, 0.13f, kRow}, {0.42f, 0.14f, 0.22f}, kWhite},
        {Primitive::Cube, {-0.06f, 0.25f, kRow}, {0.22f, 0.12f, 0.2f}, kWhite},
        {Primitive::Sphere, {0.12f, 0.26f, kRow}, {0.1f, 0.1f, 0.1f}, kOrange},
        {Primitive::Cylinder, {-0.13f, 0.06f, kRow}, {0.1f, 0.24f, 0.1f}, kDark},
        {Primitive::Cylinder, {0.13f, 0.06f, kRow}, {0.1f, 0.24f, 0.1f}, kDark},
    };
    static const std::vector<Part> worker = {
        {Primitive::Capsule, {-0.06f, 0.17f, kRow}, {0.14f, 0.28f, 0.14f}, kWhite},
        {Primitive::Sphere, {-0.06f, 0.36f, kRow}, {0.12f, 0.12f, 0.12f}, kSkin},
        {Primitive::Cube, {0.12f, 0.18f, kRow}, {0.16f, 0.14f, 0.14f}, kWood},
        {Primitive::Sphere, {0.12f, 0.29f, kRow}, {0.09f, 0.09f, 0.09f}, kOrange},
    };
    // Body and head are the worker's; only the shapes at x 0.12 tell the two apart, a tray with a
    // glass here and a crate with a fruit there.
    static const std::vector<Part> waiter = {
        {Primitive::Capsule, {-0.06f, 0.17f, kRow}, {0.14f, 0.28f, 0.14f}, kWhite},
        {Primitive::Sphere, {-0.06f, 0.36f, kRow}, {0.12f, 0.12f, 0.12f}, kSkin},
        {Primitive::Cylinder, {0.12f, 0.3f, kRow}, {0.2f, 0.02f, 0.2f}, kDark},
        {Primitive::Cylinder, {0.12f, 0.35f, kRow}, {0.07f, 0.1f, 0.07f}, kOrange},
    };
    // The shoe zone brings its own pair on the square (its child 3, hidden once bought).
    static const std::vector<Part> shoe = {};
    static const std::vector<Part> exit = {
        {Primitive::Cube, {0.f, 0.2f, kRow}, {0.3f, 0.4f, 0.05f}, kWood},
        {Primitive::Cube, {0.f, 0.2f, kRow - 0.005f}, {0.36f, 0.44f, 0.04f}, kWhite},
        {Primitive::Sphere, {0.09f, 0.2f, kRow - 0.04f}, {0.05f, 0.05f, 0.05f}, kGold},
    };
    switch (offer.kind) {
        case ZoneKind::Table:
            return table;
        case ZoneKind::Juicer:
            return offer.upgrade ? upgrade : juicer;
        case ZoneKind::Car:
            return car;
        case ZoneKind::Worker:
            return worker;
        case ZoneKind::Waiter:
            return waiter;
        case ZoneKind::Shoe:
            return shoe;
        case ZoneKind::NextLevel:
            return exit;
    }
    // Reached only by a value outside the enumerators. A kind added to ZoneKind needs a case here
    // and in colourOf, or it shows the table's model on a white square.
    return table;
}

platform::MeshRenderer* meshOf(platform::GameObject* o) {
    return o ? o->getComponent<platform::MeshRenderer>() : nullptr;
}

// The index plays no part: going from table 1 to table 2 keeps the model, while a juicer whose
// upgrade flag turns true gets a new one.
bool sameLook(const ZoneOffer& a, const ZoneOffer& b) {
    return a.kind == b.kind && a.upgrade == b.upgrade;
}

}  // namespace

glm::vec4 ZoneLook::colourOf(const ZoneOffer& offer) {
    switch (offer.kind) {
        case ZoneKind::Table:
            return {0.2f, 0.55f, 0.85f, 1.f};
        case ZoneKind::Juicer:
            return offer.upgrade ? glm::vec4{0.58f, 0.34f, 0.82f, 1.f}
                                 : glm::vec4{0.95f, 0.5f, 0.1f, 1.f};
        case ZoneKind::Car:
            return {0.18f, 0.62f, 0.42f, 1.f};
        case ZoneKind::Worker:
            return {0.78f, 0.3f, 0.3f, 1.f};
        case ZoneKind::Waiter:
            return {0.9f, 0.4f, 0.65f, 1.f};
        case ZoneKind::Shoe:
            return {0.1f, 0.68f, 0.78f, 1.f};
        case ZoneKind::NextLevel:
            return {0.3f, 0.72f, 0.2f, 1.f};
    }
    return {1.f, 1.f, 1.f, 1.f};
}

void ZoneLook::start() {
    // Once this has built the model, update leaves it alone until the look changes.
    if (const auto* zone = gameObject().getComponent<TriggerCheck>()) build(zone->offer());
}

void ZoneLook::build(const ZoneOffer& offer) {
    platform::GameObject* holder = gameObject().child(0);
    if (!holder) return;
    platform::Runtime& r = platform::rt();
    // The reference is empty on the first build; on later ones the old model must go, or two would
    // stand on the square.
    if (platform::GameObject* old = icon_.get()) r.scene.destroy(*old);
    platform::GameObject& icon = r.scene.createObject("Icon", holder);
    icon_ = icon;
    icon.transform().setLocalScale(glm::vec3(kIconScale));
    for (const Part& part : partsOf(offer)) {
        platform::GameObject& shape = r.scene.createObject("Part", &icon);
        shape.transform().setLocalPosition(part.position);
        shape.transform().setLocalScale(part.scale);
        auto& mesh = shape.addComponent<platform::MeshRenderer>();
        mesh.primitive = part.primitive;
        mesh.color = part.colour;
    }
    // Recorded only after the holder was found: a build that returned early leaves these as they
    // were, so the next update tries again.
    shown_ = offer;
    built_ = true;
}

void ZoneLook::update() {
    const auto* zone = gameObject().getComponent<TriggerCheck>();
    if (!zone) return;
    const ZoneOffer offer = zone->offer();
    if (!built_ || !sameLook(offer, shown_)) build(offer);
    // With 50 needed and 20 paid, 30 are left: a wallet of 30 gives full light, 29 gives kDim.
    const int left = zone->needCount - zone->getCount;
    paint(progress::M_Coin::Coin.get() >= left ? 1.f : kDim);
}

// Every frame, so that a flash painted over the square (a refusal) fades back to its look.
void ZoneLook::paint(float light) {
    platform::GameObject* holder = gameObject().child(0);
    if (!holder) return;
    const glm::vec4 bright = colourOf(shown_);
    // Dimmed towards grey, so a zone out of reach still shows its kind.
    const glm::vec4 grey{0.55f, 0.55f, 0.58f, 1.f};
    // Only direct children are matched by name, so the model's parts, one level deeper, keep their
    // colours. Each result is mixed from constants, never from the current colour, so repainting
    // cannot drift: a table's red at 0.45 light is 0.55 * 0.55 + 0.2 * 0.45 = 0.3925.
    for (const auto& child : holder->children()) {
        platform::MeshRenderer* mesh = meshOf(child.get());
        if (!mesh) continue;
        if (child->name() == "Square") mesh->color = glm::mix(grey, bright, light);
        if (child->name() == "Border") mesh->color = glm::mix(grey, glm::vec4(1.f), light);
    }
    // The price must stay the holder's first child to be found here. It dims only slightly, to
    // 0.9175 at kDim.
    if (platform::GameObject* digits = holder->child(0))
        if (auto* label = digits->getComponent<platform::WorldLabel>())
            label->color = glm::mix(glm::vec4(0.85f, 0.85f, 0.85f, 1.f), glm::vec4(1.f), light);
}

}  // namespace zones
