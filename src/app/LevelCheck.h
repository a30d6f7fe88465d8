#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// One thing wrong with a level file: where in it (a JSON pointer, "/objects/0/components/0/
// tableNeedCoin/2"; empty for the file as a whole) and what.
struct LevelProblem {
    std::string location;
    std::string message;
};

// Loads a level file as the game would, templates from `resourcesDir`, and lists what would
// keep the level from loading or from being finished: a file that does not load, prices that
// are not positive, zone numbers out of range, a missing exit zone, children the game finds by
// their index, zones that overlap or cannot be walked to from the player's start, and the
// economy's own rules (five table prices, starting coins that buy the first juicer and table,
// ten shoe prices). Nothing found: an empty list.
std::vector<LevelProblem> checkLevel(const std::filesystem::path& file,
                                     const std::filesystem::path& resourcesDir);

// `location: message`, the way `pulpstand --check-level` prints a problem.
std::string describe(const LevelProblem& problem, const std::string& file);

}  // namespace app
