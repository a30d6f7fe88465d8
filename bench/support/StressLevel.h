#pragma once

// A level for load tests only, never shipped: level 4 with its shop repeated. Beside the
// level's own shop stand `blocks - 1` copies, side by side in x, each with its floor and walls,
// its five tables, both juicers, trees, bin, cars, worker and waiter; the one customer spawner
// keeps a queue in front of every table. A copy's groups start switched on as a built save
// leaves them, and its purchase zones read the same stored slots as the original's, so the
// built save of level 4 (testsupport::writeBuiltSave) builds and staffs every copy. The exit
// and the shoe zone are not copied, and the exit's price is out of reach. The player never
// walks to the copies, so a spinning stand on each of their tables takes its coins as they are
// laid, as a player would: they fly to it and pay the wallet.

#include <filesystem>

#include <nlohmann/json.hpp>

namespace platform {
class Runtime;
}

namespace benchsupport {

// Level 4's scene file with `blocks` shops in all (1: the level as shipped).
nlohmann::json stressLevel(const nlohmann::json& level4, int blocks);

// Throws unless the running level is the stress level of `blocks` shops, built and staffed:
// every table open with its queue in front of it, a worker and a waiter at work in every shop,
// the copies' coins collected.
void checkStressLevel(platform::Runtime& runtime, int blocks);

// A copy of the game's resources in a fresh temporary folder, whose level 4 is the stress
// level of `blocks` shops; removed with the object.
class StressResources {
  public:
    explicit StressResources(int blocks);
    ~StressResources();
    StressResources(const StressResources&) = delete;
    StressResources& operator=(const StressResources&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace benchsupport
