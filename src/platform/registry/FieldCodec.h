#pragma once

#include <climits>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/registry/LoadContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/services/JsonNumbers.h"

namespace platform {

using json = nlohmann::json;
using IdRemap = std::unordered_map<ObjectId, ObjectId>;

// How one field type is read from JSON, written to the state dump and remapped by a clone.
// Specialise it to give a new field type to the component registry.
template <class M, class Enable = void>
struct FieldCodec;

// A JSON integer that fits an int (a wider one would be cut to garbage), or a load error.
inline int loadInt(const json& j, LoadContext& ctx, const std::string& at) {
    if (const std::optional<int> v = intOf(j)) return *v;
    // A literal: building the text with operator+ trips a false -Warray-bounds of GCC 12
    // wherever this inlines.
    static_assert(INT_MIN == -2147483647 - 1 && INT_MAX == 2147483647);
    ctx.fail(at, "expected an integer from -2147483648 to 2147483647");
}

// A JSON number that fits a float (a larger one would load as infinity and dump as null), or
// a load error.
inline float loadFloat(const json& j, LoadContext& ctx, const std::string& at) {
    if (!j.is_number()) ctx.fail(at, "expected a number");
    if (const std::optional<float> v = floatOf(j)) return *v;
    ctx.fail(at, "expected a number within the float range");
}

template <>
struct FieldCodec<int> {
    static void load(int& v, const json& j, LoadContext& ctx, const std::string& at) {
        v = loadInt(j, ctx, at);
    }
    static json dump(const int& v) { return v; }
    static void remap(int&, const IdRemap&) {}
};

template <>
struct FieldCodec<float> {
    static void load(float& v, const json& j, LoadContext& ctx, const std::string& at) {
        v = loadFloat(j, ctx, at);
    }
    static json dump(const float& v) { return v; }
    static void remap(float&, const IdRemap&) {}
};

template <>
struct FieldCodec<bool> {
    static void load(bool& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (!j.is_boolean()) ctx.fail(at, "expected true or false");
        v = j.get<bool>();
    }
    static json dump(const bool& v) { return v; }
    static void remap(bool&, const IdRemap&) {}
};

template <>
struct FieldCodec<std::string> {
    static void load(std::string& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (!j.is_string()) ctx.fail(at, "expected a string");
        v = j.get<std::string>();
    }
    static json dump(const std::string& v) { return v; }
    static void remap(std::string&, const IdRemap&) {}
};

template <int N>
struct VecCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static void load(V& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (!j.is_array() || j.size() != N)
            ctx.fail(at, "expected an array of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            v[i] = loadFloat(j[i], ctx, at + "/" + std::to_string(i));
        }
    }
    static json dump(const V& v) {
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void remap(V&, const IdRemap&) {}
};
template <>
struct FieldCodec<glm::vec2> : VecCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VecCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VecCodec<4> {};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void load(E& v, const json& j, LoadContext& ctx, const std::string& at) {
        v = static_cast<E>(loadInt(j, ctx, at));
    }
    static json dump(const E& v) { return static_cast<int>(v); }
    static void remap(E&, const IdRemap&) {}
};

// The path a reference is dumped as: the path of its target's object, or null.
json refTargetPath(ObjectId id);

template <class T>
struct FieldCodec<Ref<T>> {
    static void load(Ref<T>& v, const json& j, LoadContext& ctx, const std::string& at) {
        ctx.forgetRefs(&v, &v + 1);
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string() && !(j.is_object() && j.contains("template")))
            ctx.fail(at, "expected a path of an object in this file, {\"template\": name} or null");
        ctx.deferRef(&v.idRef(), j, at, [](GameObject& o, std::string& why) -> ObjectId {
            if constexpr (std::is_same_v<T, GameObject>) {
                return o.id();
            } else if constexpr (std::is_same_v<T, Transform>) {
                return o.transform().id();
            } else {
                if (T* c = o.getComponent<T>()) return static_cast<Object*>(c)->id();
                why = "expected object '" + o.name() + "' to have the referenced component";
                return ObjectId{};
            }
        });
    }
    static json dump(const Ref<T>& v) { return refTargetPath(v.id()); }
    static void remap(Ref<T>& v, const IdRemap& map) {
        auto it = map.find(v.id());
        if (it != map.end()) v = Ref<T>::fromId(it->second);
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void load(std::vector<E>& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (!j.is_array()) ctx.fail(at, "expected an array");
        forget(v, ctx);
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldCodec<E>::load(v[i], j[i], ctx, at + "/" + std::to_string(i));
    }
    static json dump(const std::vector<E>& v) {
        json a = json::array();
        for (const auto& e : v) a.push_back(FieldCodec<E>::dump(e));
        return a;
    }
    static void remap(std::vector<E>& v, const IdRemap& map) {
        for (auto& e : v) FieldCodec<E>::remap(e, map);
    }
    // References deferred into the storage about to be freed, nested lists included.
    static void forget(const std::vector<E>& v, LoadContext& ctx) {
        ctx.forgetRefs(v.data(), v.data() + v.size());
        if constexpr (requires { FieldCodec<E>::forget(v.front(), ctx); })
            for (const auto& e : v) FieldCodec<E>::forget(e, ctx);
    }
};

}  // namespace platform
