/*
 * Picks the player's folder from the environment, treating an empty variable as unset, with a
 * folder under the current directory as the last resort.
 */
#include "platform/services/Paths.h"

#include <cstdlib>

namespace platform {

std::filesystem::path Paths::defaultPersistentDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pulpstand";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pulpstand";
    return std::filesystem::current_path() / "pulpstand-data";
}

}  // namespace platform
