/*
 * Adds the user-interface components to the shared registry under their scene-file type names.
 */
#include "platform/register.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldLabel.h"

namespace platform {

void registerUiComponents() {
    auto& registry = ComponentRegistry::instance();
    // Scene files refer to these strings, as in {"type": "Text"}, so they must stay the same even
    // if a class is renamed.
    registry.add<Camera>("Camera");
    registry.add<Canvas>("Canvas");
    registry.add<RectTransform>("RectTransform");
    registry.add<Text>("Text");
    registry.add<Image>("Image");
    registry.add<Button>("Button");
    registry.add<WorldLabel>("WorldLabel");
}

}  // namespace platform
