#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/registry/FieldCodec.h"

namespace platform {

// A field codec for an enum written by name in scene files ("cube", "stripes"). A name that is
// not in the table fails the load with the location and the list of accepted names.
//   inline constexpr std::array<std::pair<Primitive, std::string_view>, 6> kPrimitiveNames{...};
//   template <> struct FieldCodec<Primitive> : NamedEnumCodec<Primitive, kPrimitiveNames> {};
template <class E, const auto& Names>
struct NamedEnumCodec {
    static void load(E& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            for (const auto& [value, name] : Names)
                if (name == s) {
                    v = value;
                    return;
                }
        }
        std::string expected = "expected one of";
        for (std::size_t i = 0; i < Names.size(); ++i)
            expected += std::string(i ? ", \"" : " \"") + std::string(Names[i].second) + "\"";
        ctx.fail(at, expected + " (got " + j.dump() + ")");
    }
    static json dump(const E& v) { return std::string(name(v)); }
    static void remap(E&, const IdRemap&) {}

    // The scene-file name of a value; "" for a value outside the table.
    static std::string_view name(E v) {
        for (const auto& [value, n] : Names)
            if (value == v) return n;
        return {};
    }
};

}  // namespace platform
