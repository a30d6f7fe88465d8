#include "zones/TriggerTips.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/ui/WorldLabel.h"
#include "player/PlayerMove.h"
#include "shared/Station.h"

namespace zones {

std::string TriggerTips::tipText() const {
    if (!tips) return "";
    const auto* station = gameObject().getComponent<shared::Station>();
    return station ? station->tipText() : "";
}

void TriggerTips::awake() {
    if (tips) return;
    const platform::GameObject* prefab = tipsPF.get();
    if (!prefab) return;
    platform::GameObject& clone = platform::rt().scene.instantiate(*prefab);
    // Kept apart from tips, which points only to the clone's child 0: destroying that child would
    // leave the clone's root behind.
    made = clone;
    platform::GameObject* label = clone.child(0);
    if (!label) return;
    tips = label;
    // Placed once, so the label does not follow if this object moves later.
    label->transform().setPosition(transform().position() + glm::vec3(0.f, kLift, 0.f));
}

void TriggerTips::update() {
    platform::GameObject* label = tips.get();
    if (!label) return;
    const player::PlayerMove* player = player::PlayerMove::playerMove.get();
    const float distance =
        player ? glm::distance(transform().position(), player->transform().position()) : kRange;
    // A zone that has stepped aside (its trigger off, its children hidden) offers nothing.
    const auto* trigger = gameObject().getComponent<platform::Collider>();
    if (!player || distance >= kRange || (trigger && !trigger->enabled())) {
        label->setActive(false);
        return;
    }
    if (platform::GameObject* textObject = label->child(0))
        if (auto* text = textObject->getComponent<platform::WorldLabel>()) text->text = tipText();
    label->setActive(true);
    platform::Transform& t = label->transform();
    // Grows as the player comes closer, from a size still readable on a phone.
    t.setLocalScale(glm::vec3(std::max(kMinScale, kRange - distance)));
    // Forward points away from the camera rig, which is how a world label faces the camera.
    if (const platform::GameObject* rig = player->gameObject().child(1))
        t.setRotation(
            platform::Transform::lookRotation(t.position() - rig->transform().position()));
}

void TriggerTips::onDisable() {
    // Update no longer runs while this component is disabled, so a label left on would stay
    // visible.
    if (platform::GameObject* label = tips.get()) label->setActive(false);
}

void TriggerTips::onDestroy() {
    // A label given in the scene belongs to the scene; only the clone is this component's.
    if (platform::GameObject* clone = made.get()) platform::rt().scene.destroy(*clone);
}

}  // namespace zones
