#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace app {

// Where the game may find its resources folder. An override (--resources, else the
// PULPSTAND_RESOURCES variable) is the only place looked at when given: a wrong one must say so,
// not quietly load other files. Without one: `resources/` beside the executable (a folder
// unpacked anywhere), `../share/pulpstand` from it (an install prefix), then the folder the
// build was configured with (the source tree, so a build directory runs as it is).
struct ResourcePlaces {
    std::string option;       // --resources
    std::string environment;  // $PULPSTAND_RESOURCES
    std::filesystem::path executableDir;
    std::filesystem::path configured;
    // A file every resources folder holds, relative to it.
    std::filesystem::path marker;
};

struct ResourcesNotFound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The first place that holds the marker; throws ResourcesNotFound naming every place tried.
std::filesystem::path findResources(const ResourcePlaces& places);

// The places of this process: its executable, its environment and its build.
ResourcePlaces resourcePlaces(const std::string& option, const std::filesystem::path& marker);

}  // namespace app
