/*
 * Registers the render data components under the type names scene files use; repeated calls are
 * harmless because add returns the existing entry for a name it already knows.
 */
#include "platform/register.h"
#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/Animator.h"
#include "platform/render_data/HeapDisplay.h"
#include "platform/render_data/MeshRenderer.h"
#include "platform/render_data/ShownChildren.h"

namespace platform {

void registerRenderDataComponents() {
    auto& registry = ComponentRegistry::instance();
    registry.add<Animator>("Animator");
    registry.add<HeapDisplay>("HeapDisplay");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<ShownChildren>("ShownChildren");
}

}  // namespace platform
