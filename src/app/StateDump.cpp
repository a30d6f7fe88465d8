/*
 * Turns the running game into JSON for inspection, reading the runtime's services first and then
 * visiting the scene once. Component values come from the registered field tables, so a field
 * added to a table shows up here without a change to this code.
 */
#include "app/StateDump.h"

#include "platform/Runtime.h"
#include "platform/registry/ComponentRegistry.h"

namespace app {
namespace {

nlohmann::json vec(const glm::vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

nlohmann::json prefValue(const platform::PrefValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

}  // namespace

nlohmann::json dumpPrefs(platform::Runtime& rt) {
    // Made an object up front: a table without keys is dumped as {} and not as null.
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : rt.prefs().entries()) prefs[key] = prefValue(value);
    return prefs;
}

nlohmann::json dumpState(platform::Runtime& rt, std::string_view pathPrefix) {
    nlohmann::json out;
    out["frame"] = rt.time.frameCount;
    out["time"] = rt.time.time;
    out["timeScale"] = rt.time.timeScale;
    out["hapticTicks"] = rt.haptics.ticksAsked();
    nlohmann::json sounds = nlohmann::json::object();
    for (const auto& [name, times] : rt.audio.played()) sounds[name] = times;
    out["sounds"] = std::move(sounds);
    out["paused"] = rt.paused();
    out["prefs"] = dumpPrefs(rt);
    nlohmann::json objects = nlohmann::json::array();
    rt.scene.visit([&](platform::GameObject& o) {
        std::string path = o.path();
        // A plain text comparison, not one by path segments: the prefix "Level1" also keeps
        // "Level10/Door". An empty prefix keeps everything.
        if (!path.starts_with(pathPrefix)) return;
        nlohmann::json j;
        j["path"] = std::move(path);
        j["active"] = o.activeInHierarchy();
        j["position"] = vec(o.transform().position());
        j["localPosition"] = vec(o.transform().localPosition());
        j["euler"] = vec(o.transform().eulerAngles());
        j["localScale"] = vec(o.transform().localScale());
        nlohmann::json components = nlohmann::json::array();
        for (const auto& c : o.components()) {
            nlohmann::json cj;
            cj["type"] = c->typeName();
            // A component without a registered type is still listed, with its type name alone.
            if (const platform::ComponentType* type = c->type())
                for (const auto& f : type->fields) cj[f.name] = f.dump(*c);
            components.push_back(std::move(cj));
        }
        j["components"] = std::move(components);
        objects.push_back(std::move(j));
    });
    out["objects"] = std::move(objects);
    return out;
}

}  // namespace app
