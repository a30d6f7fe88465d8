/*
 * Passes a component's changes on to whoever must act on them: enabling goes to the owner's scene,
 * delayed calls go to the runtime under the component's id, and the empty contact defaults mark
 * their kind as ignored.
 */
#include "platform/scene/Component.h"

#include <atomic>

#include "platform/Runtime.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

// Atomic, so threads asking at once still get different numbers. Counting up from 0 keeps them
// small enough to index kinds_.
std::uint32_t detail::newTypeQuery() {
    static std::atomic<std::uint32_t> next = 0;
    return next++;
}

Component::~Component() {
    // The scene lets go of its components before they die; this is the backstop.
    if (orderNode_ && owner_ && owner_->scene()) owner_->scene()->unlink(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Told after enabled_ has changed, so the scene sees the new value.
    if (owner_ && owner_->scene()) owner_->scene()->enabledChanged(*this);
}

const std::string& Component::typeName() const {
    static const std::string unregistered = "?";
    return type_ ? type_->name : unregistered;
}

void Component::onTriggerEnter(Collider&) {
    ignoredContacts_ |= std::uint8_t(Contact::Enter);
}

void Component::onTriggerStay(Collider&) {
    ignoredContacts_ |= std::uint8_t(Contact::Stay);
}

void Component::onTriggerExit(Collider&) {
    ignoredContacts_ |= std::uint8_t(Contact::Exit);
}

void Component::scheduleCall(std::function<void()> call, float seconds) {
    rt().delayedCalls.schedule(id(), std::move(call), seconds);
}

void Component::cancelInvokes() {
    rt().delayedCalls.cancel(id());
}

}  // namespace platform
