/*
 * Looks for both kinds of text component and writes to each one found, so callers need not know
 * which it is.
 */
#include "production/Label.h"

#include "platform/ui/Text.h"
#include "platform/ui/WorldLabel.h"

namespace production {

void setLabelText(platform::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->getComponent<platform::WorldLabel>()) label->text = text;
    if (auto* canvasText = object->getComponent<platform::Text>()) canvasText->text = text;
}

}  // namespace production
