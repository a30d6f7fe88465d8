#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

// Lookups in a state dump (--dump-state, or the control mode's "dump").

// The entry of the object at exactly `path`, or null when the dump has none.
inline nlohmann::json objectIn(const nlohmann::json& dump, std::string_view path) {
    for (const nlohmann::json& o : dump["objects"])
        if (o["path"] == path) return o;
    return nullptr;
}

// The first component of `type` in an object's entry, or null.
inline nlohmann::json componentIn(const nlohmann::json& object, std::string_view type) {
    for (const nlohmann::json& c : object["components"])
        if (c["type"] == type) return c;
    return nullptr;
}

// The names of the objects right below `parent`, in dump order (tree order), from a dump of
// "parent/".
inline std::vector<std::string> childNames(const nlohmann::json& dump, std::string_view parent) {
    const std::string prefix = std::string(parent) + "/";
    std::vector<std::string> names;
    for (const nlohmann::json& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos)
            names.push_back(path.substr(prefix.size()));
    }
    return names;
}

}  // namespace testsupport
