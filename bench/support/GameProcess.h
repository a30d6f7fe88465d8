#pragma once

#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

struct GameRun {
    int exitCode = -1;   // -1 when it did not end normally
    double seconds = 0;  // wall time from start to exit
    long peakKiB = 0;    // its peak resident memory
    std::string output;  // stdout and stderr together
};

// Runs the game's own binary with `args` (and extra environment NAME=value) and waits for it.
GameRun runGame(const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& env = {});

// A new empty folder under the temp folder, for a run's save; empty when it cannot be made.
std::string makeTempFolder(const std::string& prefix);
void removeFolder(const std::string& path);

}  // namespace benchsupport
