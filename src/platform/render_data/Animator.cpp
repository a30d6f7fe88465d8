/*
 * Stores an animator's named parameters and converts them from and to JSON. The setters and the
 * loader keep a name in just one of the two maps, which lets the dump merge both into one flat
 * object. The getters change nothing: a name that is absent, or held as the other kind, reads as
 * false or 0.
 */
#include "platform/render_data/Animator.h"

namespace platform {

// One parameter per name: writing a bool replaces a float of the same name and the other way
// round, so the state dump can show both kinds in one object.
void Animator::setBool(std::string_view name, bool value) {
    if (auto it = parameters.floats.find(name); it != parameters.floats.end())
        parameters.floats.erase(it);
    // The maps compare with std::less<>, so the lookup takes the string_view as it is; a
    // std::string is built only when the name is new.
    if (auto it = parameters.bools.find(name); it != parameters.bools.end())
        it->second = value;
    else
        parameters.bools.emplace(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
    auto it = parameters.bools.find(name);
    return it != parameters.bools.end() && it->second;
}

void Animator::setFloat(std::string_view name, float value) {
    if (auto it = parameters.bools.find(name); it != parameters.bools.end())
        parameters.bools.erase(it);
    if (auto it = parameters.floats.find(name); it != parameters.floats.end())
        it->second = value;
    else
        parameters.floats.emplace(std::string(name), value);
}

float Animator::getFloat(std::string_view name) const {
    auto it = parameters.floats.find(name);
    return it != parameters.floats.end() ? it->second : 0.f;
}

void FieldCodec<AnimatorParameters>::load(AnimatorParameters& v, const json& j, LoadContext& ctx,
                                          const std::string& at) {
    if (!j.is_object())
        ctx.fail(at, "expected an object of parameter names to true/false or numbers");
    // Entries are gathered in a local, so a bad one throws before `v` changes. The result replaces
    // the whole set: if `v` held Move and Speed, loading {"Move": true} leaves no Speed.
    AnimatorParameters read;
    for (const auto& [name, value] : j.items()) {
        if (value.is_boolean())
            read.bools[name] = value.get<bool>();
        else if (value.is_number())
            read.floats[name] = loadFloat(value, ctx, at + "/" + pointerToken(name));
        else
            ctx.fail(at + "/" + pointerToken(name), "expected true, false or a number");
    }
    v = std::move(read);
}

json FieldCodec<AnimatorParameters>::dump(const AnimatorParameters& v) {
    json o = json::object();
    for (const auto& [name, value] : v.bools) o[name] = value;
    for (const auto& [name, value] : v.floats) o[name] = value;
    return o;
}

}  // namespace platform
