#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace platform {

const std::string& Collider::tag() const {
    return gameObject().tag();
}

WorldShape Collider::worldShape() const {
    return worldShape(worldFrameOf(gameObject()));
}

Collider::~Collider() {
    if (tracker_) tracker_->forget(*this);
}

void Collider::shapeChanged() {
    if (tracker_) tracker_->remeasure(*this);
}

void Collider::onEnable() {
    if (tracker_) tracker_->remeasure(*this);
}

void Collider::onDisable() {
    // Switched off, disabled or on its way out: every contact it is part of ends now, while
    // both sides can still be handed to the handlers.
    if (tracker_) {
        tracker_->remeasure(*this);
        tracker_->endContactsOf(*this);
    }
}

WorldFrame worldFrameOf(const GameObject& object) {
    WorldFrame f;
    if (const GameObject* parent = object.parent()) f = worldFrameOf(*parent);
    const Transform& t = object.transform();
    f.origin = f.point(t.localPosition());
    // Most objects under a body are neither turned nor scaled: multiplying by one changes
    // nothing but costs a matrix a level.
    if (t.localRotation() != glm::quat(1.f, 0.f, 0.f, 0.f)) {
        f.linear = f.linear * glm::mat3_cast(t.localRotation());
        f.rotation = f.rotation * t.localRotation();
    }
    if (t.localScale() != glm::vec3(1.f)) {
        for (int i = 0; i < 3; ++i) f.linear[i] *= t.localScale()[i];
        f.scale *= t.localScale();
    }
    return f;
}

}  // namespace platform
