/*
 * Adds the two render-data component types under the names scene files use; a name already
 * registered is left as it is.
 */
#include "platform/register.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/Animator.h"
#include "platform/render_data/MeshRenderer.h"

namespace platform {

void registerRenderDataComponents() {
    auto& registry = ComponentRegistry::instance();
    registry.add<Animator>("Animator");
    registry.add<MeshRenderer>("MeshRenderer");
}

}  // namespace platform
