/*
 * Finds the resources folder in two steps: resourcePlaces() gathers the candidates of this
 * process, and findResources() tests them in order and returns the first that holds the marker as
 * a regular file.
 */
#include "app/ResourceSearch.h"

#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace app {

std::filesystem::path findResources(const ResourcePlaces& places) {
    // Each candidate carries its origin, which only the error message uses.
    std::vector<std::pair<std::filesystem::path, std::string>> tried;
    if (!places.option.empty()) {
        tried.emplace_back(places.option, "--resources");
    } else if (!places.environment.empty()) {
        tried.emplace_back(places.environment, "PULPSTAND_RESOURCES");
    } else {
        if (!places.executableDir.empty()) {
            tried.emplace_back(places.executableDir / "resources", "beside the executable");
            // Normalised as text: "/opt/x/bin/../share/pulpstand" becomes
            // "/opt/x/share/pulpstand".
            tried.emplace_back((places.executableDir / "../share/pulpstand").lexically_normal(),
                               "the install prefix");
        }
        if (!places.configured.empty()) tried.emplace_back(places.configured, "the build's");
    }
    for (const auto& [dir, why] : tried) {
        // With an error code, a folder that is missing or cannot be read counts as not holding the
        // marker, and the search goes on instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / places.marker, ec)) return dir;
    }
    std::string message = "cannot find the game's resources (a folder holding " +
                          places.marker.string() + "); looked in:";
    for (const auto& [dir, why] : tried) message += "\n  " + dir.string() + "  (" + why + ")";
    message += "\ngive the folder with --resources DIR or in PULPSTAND_RESOURCES";
    throw ResourcesNotFound(message);
}

ResourcePlaces resourcePlaces(const std::string& option, const std::filesystem::path& marker) {
    ResourcePlaces p;
    p.option = option;
    // A variable set to nothing acts like an unset one, since findResources() tests for empty.
    if (const char* env = std::getenv("PULPSTAND_RESOURCES")) p.environment = env;
    std::error_code ec;
    // The real file, not the name it was started by: a symlink on PATH still finds its prefix.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read the folder stays empty, and both places relative to the
    // executable drop out.
    if (!ec) p.executableDir = exe.parent_path();
    p.configured = PULP_RESOURCES_DIR;
    p.marker = marker;
    return p;
}

}  // namespace app
