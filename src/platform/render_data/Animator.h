#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/registry/ComponentRegistry.h"

namespace platform {

// Named parameters a renderer poses a figure or a tool from. The game sets them; drawing only
// reads them (with the clock), so a headless run and a windowed run keep the same state.
// Parameters not set read false / 0.
struct AnimatorParameters {
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, float, std::less<>> floats;
};

// Scene file:
//   {"type": "Animator", "rig": "figure", "parameters": {"Move": false, "Speed": 0}}
// "parameters" is optional: JSON booleans become bool parameters, numbers float parameters.
//
// | field        | type   | meaning                                                          |
// |--------------|--------|------------------------------------------------------------------|
// | `rig`        | string | what the renderer poses: "figure" (walk "Move"/"Walk", "Speed",  |
// |              |        | carry "Hand", cheer "Win", shoes "Shoe"), "knife" ("Cut"), "none"|
// | `parameters` | object | starting values; also what the state dump shows                  |
class Animator : public Component {
  public:
    std::string rig = "none";
    AnimatorParameters parameters;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;

    const std::map<std::string, bool, std::less<>>& bools() const { return parameters.bools; }
    const std::map<std::string, float, std::less<>>& floats() const { return parameters.floats; }

    static void describe(Fields<Animator>& f) {
        f.field("rig", &Animator::rig).field("parameters", &Animator::parameters);
    }
};

template <>
struct FieldCodec<AnimatorParameters> {
    static void load(AnimatorParameters& v, const json& j, LoadContext& ctx, const std::string& at);
    static json dump(const AnimatorParameters& v);
    static void remap(AnimatorParameters&, const IdRemap&) {}
};

}  // namespace platform
