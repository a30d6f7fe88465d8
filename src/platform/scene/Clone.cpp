/*
 * Copies a tree in two passes. cloneTree builds each copy and records old id to new id for
 * objects, transforms and components; cloneDetached then remaps the reference fields. The
 * remapping waits for the full map, since a field early in the tree may point at something copied
 * later.
 */
#include "platform/scene/Clone.h"

#include "platform/registry/ComponentRegistry.h"

namespace platform {
namespace {

std::unique_ptr<GameObject> cloneTree(const GameObject& src, IdRemap& map,
                                      std::vector<Component*>& copies) {
    auto copy = std::make_unique<GameObject>(src.name());
    copy->setTag(src.tag());
    if (!src.activeSelf()) copy->setActive(false);
    Transform& t = copy->transform();
    t.setLocalPosition(src.transform().localPosition());
    t.setLocalRotation(src.transform().localRotation());
    t.setLocalScale(src.transform().localScale());
    map[src.id()] = copy->id();
    // A transform has an id of its own, apart from its object's, so references to it need their
    // own entry.
    map[src.transform().id()] = t.id();
    for (const auto& c : src.components()) {
        Component& cc =
            copy->addComponent(ComponentRegistry::instance().cloneComponent(*c), c->type());
        map[c->id()] = cc.id();
        copies.push_back(&cc);
    }
    for (const auto& ch : src.children()) copy->addChild(cloneTree(*ch, map, copies));
    return copy;
}

}  // namespace

std::unique_ptr<GameObject> cloneDetached(const GameObject& original) {
    IdRemap map;
    std::vector<Component*> copies;
    auto tree = cloneTree(original, map, copies);
    for (Component* c : copies)
        for (const auto& f : c->type()->fields) f.remap(*c, map);
    return tree;
}

}  // namespace platform
