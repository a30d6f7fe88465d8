#pragma once

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/ui/Text.h"
#include "shell/M_Main.h"
#include "support/QuietRuntime.h"

namespace shell_test {

using testsupport::TempFolder;

inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

using testsupport::quiet;

// The game as the app starts it: every component type registered and the boot scene's roots
// adopted one by one. The store is in memory; the player's folder is a temp folder, so the
// data files and screenshots land there.
class Game {
  public:
    explicit Game(platform::RuntimeOptions options = quiet()) : r(options) {
        r.paths.persistentDataPath = folder.path();
        app::registerAllComponents();
    }

    void boot(const std::string& scene = "scenes/Main") {
        for (auto& root : r.resources.loadObjects(scene)) r.scene.adopt(std::move(root));
    }

    void press(const std::string& key) {
        r.input.queue(platform::InputEvent{platform::InputEvent::Kind::Key, {}, key});
    }

    int pref(const std::string& key) const { return r.prefs().getInt(key, -999); }
    std::string levelText() const { return text("Display/Canvas/LevelText"); }
    std::string coinText() const { return text("Display/Canvas/CoinBar/CoinText"); }
    std::string text(const std::string& path) const {
        platform::GameObject* o = r.scene.find(path);
        platform::Text* t = o ? o->getComponent<platform::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    platform::GameObject* content() const { return shell::M_Main::level->insLevel.get(); }

    TempFolder folder;
    mutable platform::Runtime r;
};

}  // namespace shell_test
