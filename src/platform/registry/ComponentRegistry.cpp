/*
 * Keeps the table of component types that loading, cloning and name lookup share.
 * ComponentRegistry::add builds a ComponentType and hands it to insert, which owns it and indexes
 * it by name and by C++ type. Lookups return pointers into that storage and null when nothing
 * matches. Cloning walks a type's field table, so a field missing from the table keeps its default
 * in the copy.
 */
#include "platform/registry/ComponentRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/GameObject.h"

namespace platform {

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::method(std::string_view methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

std::pair<const ComponentType*, const MethodInfo*> ComponentRegistry::findMethod(
    std::string_view qualified) const {
    // Splits at the first dot: "UI_Manager.EndBtnClick" gives type "UI_Manager" and method
    // "EndBtnClick". A known type with an unknown method still returns the type, with a null
    // method.
    const std::size_t dot = qualified.find('.');
    if (dot == std::string_view::npos) return {nullptr, nullptr};
    const ComponentType* type = findByName(qualified.substr(0, dot));
    if (!type) return {nullptr, nullptr};
    return {type, type->method(qualified.substr(dot + 1))};
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

// The maps hold raw pointers to the heap object, so they stay valid when types_ grows or the
// unique_ptr moves.
ComponentType& ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
    ComponentType& ref = *type;
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    types_.push_back(std::move(type));
    return ref;
}

ComponentType* ComponentRegistry::findByName(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::findByType(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

std::unique_ptr<Component> ComponentRegistry::cloneComponent(const Component& original) const {
    const ComponentType* type = original.type();
    if (!type) throw std::logic_error("cannot clone a component of an unregistered type");
    auto copy = type->create();
    copy->enabled_ = original.enabled_;
    // References are copied as ids and still name the original's targets; FieldInfo::remap is the
    // separate step that redirects them.
    for (const auto& f : type->fields) f.copy(*copy, original);
    return copy;
}

json refTargetPath(ObjectId id) {
    Object* o = ObjectTable::find(id);
    if (!o) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->path();
    if (auto* t = dynamic_cast<Transform*>(o)) return t->gameObject().path();
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().path();
    return nullptr;
}

}  // namespace platform
