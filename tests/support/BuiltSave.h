#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Runtime.h"

namespace testsupport {

// The economy of a level as its file ships it: the LevelData component of its root.
inline nlohmann::json levelData(int level) {
    std::ifstream in(std::string(PULP_RESOURCES_DIR) + "/levels/Level" + std::to_string(level) +
                     ".json");
    return nlohmann::json::parse(in).at("objects").at(0).at("components").at(0);
}

// Writes into `dir` the save of a player who has bought everything `level` sells: every table,
// both juicers, every car, worker and waiter to their last level, the starting coins taken
// and the guide done; shoes at `shoeLevel`.
inline void writeBuiltSave(const std::filesystem::path& dir, int level, int shoeLevel) {
    const nlohmann::json data = levelData(level);
    auto size = [&](const char* list) { return static_cast<int>(data.at(list).size()); };
    platform::RuntimeOptions o;
    o.dataDir = dir;
    o.echoLog = false;
    platform::Runtime r(o);
    auto& p = r.prefs();
    p.setInt("Level", level);
    p.setInt("firstCoin", 2);
    p.setInt("newGuide", 1);
    for (int t = 0; t < size("tableNeedCoin"); ++t) p.setInt("table" + std::to_string(t), 1);
    p.setInt("buildLevel0", size("bulidNeedCoin"));
    p.setInt("buildLevel1", size("bulidNeedCoin_2"));
    p.setInt("carLevel", size("carNeedCoin"));
    p.setInt("workerLevel", size("workerNeedCoin"));
    p.setInt("waiterLevel", size("waiterNeedCoin"));
    p.setInt("shoeLevel", shoeLevel);
    p.save();
}

}  // namespace testsupport
