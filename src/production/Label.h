#pragma once

#include <string>

#include "platform/scene/GameObject.h"

namespace production {

// Writes `text` into the text an object shows, a world-space label or a canvas text; nothing
// when the object is missing or shows no text.
void setLabelText(platform::GameObject* object, const std::string& text);

}  // namespace production
