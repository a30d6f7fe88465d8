#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/registry/LoadContext.h"
#include "platform/scene/GameObject.h"

namespace platform {

// Builds object trees from scene-file JSON. A file is {"objects": [object, ...]}; an object is
//   {"name", "tag", "active", "position": [x,y,z], "rotation": [euler degrees], "scale": [x,y,z]
//    or a number, "components": [{"type": Name, field: value, ...}], "children": [object, ...]}
// or a template instance {"template": name, ...the same keys..., "overrides": {path: {...}}},
// where the instance's keys and its overrides (by path inside the template) change the copy
// and its "components" entries set fields of the component of that type (added if missing).
// A reference field holds a path of names from a top-level object of the same file
// ("Display/Canvas/Level"), {"template": name} for a template's root, or null.
// Objects nest at most kMaxDepth levels (a top-level object is level 1), the contents of
// template instances included; a deeper object fails the load at its location.
// Nothing is returned unless the whole file loaded: errors throw LoadError.
class SceneLoader {
  public:
    static constexpr int kMaxDepth = 64;

    // Gives the root of a template by name (cached by the caller), or throws LoadError.
    using TemplateSource = std::function<const GameObject&(const std::string& name)>;

    SceneLoader(std::string fileLabel, TemplateSource templates);

    // Where in the file each object was made or changed (a JSON pointer, "/objects/0/children/3"),
    // for tools that report on a loaded file; objects a template brought in are not listed.
    using Locations = std::unordered_map<const GameObject*, std::string>;

    std::vector<std::unique_ptr<GameObject>> load(const nlohmann::json& document);
    // The same, also giving each object's place in the file.
    std::vector<std::unique_ptr<GameObject>> load(const nlohmann::json& document,
                                                  Locations& locations);
    // Reads and parses the file first; a missing file, one that is not a regular file (a
    // folder, a pipe: never waited on) or bad JSON is a LoadError too.
    static nlohmann::json readJson(const std::filesystem::path& path, const std::string& label);
    static nlohmann::json parseJson(const std::string& text, const std::string& label);

  private:
    std::string label_;
    TemplateSource templates_;
};

}  // namespace platform
