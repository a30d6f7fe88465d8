#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/registry/FieldCodec.h"
#include "platform/scene/Component.h"

namespace platform {

// One entry of a component's field table. The table drives loading, cloning and the dump.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const json&, LoadContext&, const std::string& at)> load;
    std::function<json(const Component&)> dump;
    std::function<void(Component& to, const Component& from)> copy;
    std::function<void(Component&, const IdRemap&)> remap;
};

// A method that scene files may name, for example a button's "UI_Manager.EndBtnClick".
struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Component::as() keeps its answers here, by the looked-up type's number.
    mutable std::vector<std::uint8_t> kinds;

    const FieldInfo* field(std::string_view fieldName) const;
    const MethodInfo* method(std::string_view methodName) const;
};

// Builds a component's field table: `f.field("speed", &PlayerMove::speed)`. Members of a
// base class may be listed too.
template <class T>
class Fields {
  public:
    explicit Fields(ComponentType& type) : type_(type) {}

    template <class M, class B>
    Fields& field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.load = [member](Component& c, const json& j, LoadContext& ctx, const std::string& at) {
            FieldCodec<M>::load(static_cast<T&>(c).*member, j, ctx, at);
        };
        f.dump = [member](const Component& c) {
            return FieldCodec<M>::dump(static_cast<const T&>(c).*member);
        };
        f.copy = [member](Component& to, const Component& from) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        f.remap = [member](Component& c, const IdRemap& map) {
            FieldCodec<M>::remap(static_cast<T&>(c).*member, map);
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    // A method callable by name from scene content (buttons).
    template <class B>
    Fields& method(std::string name, void (B::*fn)()) {
        static_assert(std::is_base_of_v<B, T>);
        type_.methods.push_back(
            MethodInfo{std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

  private:
    ComponentType& type_;
};

// Every component type the scene files and clones know, by name. A type lists its fields
// in a static `describe(Fields<T>&)`, if it has any.
class ComponentRegistry {
  public:
    static ComponentRegistry& instance();

    template <class T>
    ComponentType& add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(std::is_default_constructible_v<T>);
        if (ComponentType* existing = findByName(name)) return *existing;
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->type = typeid(T);
        type->create = [] {
            auto c = std::make_unique<T>();
            c->template learnHooks<T>();
            return std::unique_ptr<Component>(std::move(c));
        };
        if constexpr (requires(Fields<T> & f) { T::describe(f); }) {
            Fields<T> fields(*type);
            T::describe(fields);
        }
        return insert(std::move(type));
    }

    ComponentType* findByName(std::string_view name) const;
    const ComponentType* findByType(const std::type_info& type) const;
    std::vector<const ComponentType*> all() const;

    // "Type.Method" to the registered type and method, or null when either is unknown.
    std::pair<const ComponentType*, const MethodInfo*> findMethod(std::string_view qualified) const;

    // A new component of the same type with every field copied.
    std::unique_ptr<Component> cloneComponent(const Component& original) const;

  private:
    ComponentType& insert(std::unique_ptr<ComponentType> type);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace platform
