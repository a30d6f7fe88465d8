#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Runtime.h"

namespace testsupport {

// The economy of a level as its file ships it: the LevelData component of its root.
inline nlohmann::json levelData(int level) {
    std::ifstream in(std::string(PULP_BUILD_RESOURCES_DIR) + "/levels/Level" +
                     std::to_string(level) + ".json");
    return nlohmann::json::parse(in).at("objects").at(0).at("components").at(0);
}

// Writes a save into `dir` holding just these keys (any other key reads as its default).
inline void writeSave(const std::filesystem::path& dir,
                      const std::vector<std::pair<std::string, int>>& keys) {
    platform::RuntimeOptions o;
    o.dataDir = dir;
    o.echoLog = false;
    platform::Runtime r(o);
    for (const auto& [key, value] : keys) r.prefs().setInt(key, value);
    r.prefs().save();
}

// Writes into `dir` the save of a player who has bought everything `level` sells: every table,
// both juicers, every car, worker and waiter to their last level, the starting coins taken
// and the guide done; shoes at `shoeLevel`.
inline void writeBuiltSave(const std::filesystem::path& dir, int level, int shoeLevel) {
    const nlohmann::json data = levelData(level);
    auto size = [&](const char* list) { return static_cast<int>(data.at(list).size()); };
    std::vector<std::pair<std::string, int>> keys = {{"Level", level},
                                                     {"firstCoin", 2},
                                                     {"newGuide", 1},
                                                     {"buildLevel0", size("bulidNeedCoin")},
                                                     {"buildLevel1", size("bulidNeedCoin_2")},
                                                     {"carLevel", size("carNeedCoin")},
                                                     {"workerLevel", size("workerNeedCoin")},
                                                     {"waiterLevel", size("waiterNeedCoin")},
                                                     {"shoeLevel", shoeLevel}};
    for (int t = 0; t < size("tableNeedCoin"); ++t)
        keys.push_back({"table" + std::to_string(t), 1});
    writeSave(dir, keys);
}

}  // namespace testsupport
