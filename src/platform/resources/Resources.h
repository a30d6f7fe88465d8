#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/SceneLoader.h"
#include "platform/scene/GameObject.h"

namespace platform {

// Packaged resources loaded by name: "levels/Level1" is resources/levels/Level1.json. Names
// stay inside the resources folder: an absolute name or one with ".." is refused.
class Resources {
  public:
    explicit Resources(std::filesystem::path root);
    ~Resources();

    const std::filesystem::path& root() const { return root_; }

    // The file's single top-level object, loaded once and kept (outside the scene) as a
    // template to clone. Throws LoadError.
    const GameObject& loadTemplate(const std::string& name);
    // Every top-level object of a scene file, freshly built for the scene. Throws LoadError.
    std::vector<std::unique_ptr<GameObject>> loadObjects(const std::string& name);

    static bool isSafeName(const std::string& name);
    std::filesystem::path pathOf(const std::string& name) const;

    // Shown every template as it is first loaded, before anything clones it, with its file
    // ("levels/Level1.json") and where in it each object came from: the game reports there
    // what would spoil a level. Unless it throws, the load goes on as it is.
    using Inspector =
        std::function<void(const std::string& file, const nlohmann::json& document,
                           const GameObject& root, const SceneLoader::Locations& locations)>;
    void setInspector(Inspector inspector) { inspector_ = std::move(inspector); }

  private:
    struct Parsed {
        nlohmann::json document;
        SceneLoader::Locations locations;
        std::vector<std::unique_ptr<GameObject>> roots;
    };
    Parsed parse(const std::string& name);

    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<GameObject>> templates_;
    std::vector<std::string> loading_;
    Inspector inspector_;
};

}  // namespace platform
