#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/prefs/Sqlite.h"

namespace platform {
class Log;
}

// Finding, checking and opening the prefs file on disk.
namespace platform::prefs_file {

// Creates the folder if needed and makes sure a file can be written in it; throws PrefsError.
void prepareFolder(const std::filesystem::path& folder);

// The data folder held for one copy of the game: an exclusive lock on `prefs.lock` in it,
// released when this is destroyed or the process ends, however it ends.
class FolderLock {
  public:
    static constexpr const char* kFileName = "prefs.lock";

    FolderLock() = default;
    explicit FolderLock(int fd) : fd_(fd) {}
    FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

  private:
    int fd_ = -1;
};

// Takes the folder's lock; throws PrefsError when another copy of the game holds it. Where the
// file system cannot lock at all, one log line says so and the game goes on unguarded.
FolderLock lockFolder(const std::filesystem::path& folder, Log& log);

// Opens the file ready for use: checked, in WAL mode, tables created. A file that is not a
// database, is damaged or has a schema the store cannot work with (an unknown function or
// collation) is moved aside (with its sidecar files) and replaced by a fresh one, with one log
// line naming both paths. The file or a sidecar that is not a regular file (a folder, a pipe)
// is refused, never opened. Any other failure throws PrefsError.
sqlite::Db open(const std::filesystem::path& file, Log& log);

// A path in double quotes, for messages.
std::string quoted(const std::filesystem::path& p);

// `<file>.corrupt-<stamp>`, or that name with "-2", "-3", ... when it is taken.
std::filesystem::path asideName(const std::filesystem::path& file, std::string_view stamp);

}  // namespace platform::prefs_file
