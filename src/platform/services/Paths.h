#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Where the game reads and writes. `dataPath` is the packaged resources folder;
// `persistentDataPath` the player's folder: --data-dir, else $XDG_DATA_HOME/pulpstand, else
// ~/.local/share/pulpstand.
struct Paths {
    std::filesystem::path dataPath;
    std::filesystem::path persistentDataPath;
    std::string productName = "PulpStand";

    static std::filesystem::path defaultPersistentDataPath();
};

}  // namespace platform
