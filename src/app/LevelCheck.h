#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/SceneLoader.h"

namespace platform {
class GameObject;
class Log;
}  // namespace platform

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

// The checks that need no scene (all but the walk to each zone), on a level as loaded from
// `document`. A root without LevelData is not a level: nothing to report.
std::vector<LevelProblem> checkLevelTemplate(const nlohmann::json& document,
                                             const platform::GameObject& root,
                                             const platform::SceneLoader::Locations& locations);

// For the game's own loads: each problem of a level template as an error line, so a level
// that cannot be finished does not load without a word. The level still loads.
void logLevelProblems(platform::Log& log, const std::string& file, const nlohmann::json& document,
                      const platform::GameObject& root,
                      const platform::SceneLoader::Locations& locations);

// `location: message`, the way `pulpstand --check-level` prints a problem.
std::string describe(const LevelProblem& problem, const std::string& file);

}  // namespace app
