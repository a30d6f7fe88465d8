#pragma once

#include <stdexcept>
#include <string>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/resources/SceneLoader.h"
#include "support/QuietRuntime.h"

namespace testsupport {

// A scene file of the tests folder (its path below tests/) built from the game's own templates,
// every component type registered, in a quiet runtime (a new run) with its store in memory. One
// physics tick per frame, so "ticks" and "frames" are the same.
struct FixtureScene {
    static constexpr double kTick = 0.02;

    platform::Runtime r;

    explicit FixtureScene(const platform::RuntimeOptions& options = quiet()) : r(options) {
        app::registerAllComponents();
    }
    // Adds the file's objects, once the store holds what their components read at creation.
    void load(const std::string& testsFile) {
        const std::string label = testsFile.substr(testsFile.find_last_of('/') + 1);
        platform::SceneLoader loader(label,
                                     [this](const std::string& n) -> const platform::GameObject& {
                                         return r.resources.loadTemplate(n);
                                     });
        const std::string path = std::string(PULP_BUILD_RESOURCES_DIR) + "/../tests/" + testsFile;
        for (auto& root : loader.load(platform::SceneLoader::readJson(path, label)))
            r.scene.adopt(std::move(root));
    }

    void ticks(int n) { r.frames(n, kTick); }
    void seconds(double s) { ticks(static_cast<int>(s / kTick + 0.5)); }

    platform::GameObject& object(const std::string& path) const {
        platform::GameObject* o = r.scene.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& component(const std::string& path) const {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
};

}  // namespace testsupport
