#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/Sqlite.h"

namespace platform {
class Log;
}

// Finding, checking and opening the prefs file on disk.
namespace platform::prefs_file {

// Creates the folder if needed and makes sure a file can be written in it; throws PrefsError.
void prepareFolder(const std::filesystem::path& folder);

// Opens the file ready for use: checked, in WAL mode, tables created. A file that is not a
// database or is damaged is moved aside (with its sidecar files) and replaced by a fresh one,
// with one log line naming both paths. Any other failure throws PrefsError.
sqlite::Db open(const std::filesystem::path& file, Log& log);

// A path in double quotes, for messages.
std::string quoted(const std::filesystem::path& p);

// `<file>.corrupt-<stamp>`, or that name with "-2", "-3", ... when it is taken.
std::filesystem::path asideName(const std::filesystem::path& file, std::string_view stamp);

}  // namespace platform::prefs_file
