/*
 * Updates the coin display, silently doing nothing while an object it needs is missing.
 */
#include "shared/DisplayState.h"

#include "platform/scene/GameObject.h"

namespace shared {

void DisplayState::coin(const std::string& text) {
    if (platform::Text* t = CoinText.get()) t->text = text;
}

void DisplayState::coinScale(const glm::vec3& scale) {
    platform::Text* t = CoinText.get();
    // Looked up on each call, so no icon reference has to be kept.
    platform::GameObject* parent = t ? t->gameObject().parent() : nullptr;
    if (platform::GameObject* icon = parent ? parent->child(0) : nullptr)
        icon->transform().setLocalScale(scale);
}

}  // namespace shared
