#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What a path names when it is not a regular file, for messages: "a folder", "a pipe (FIFO)",
// "a socket", "a device", else "not a regular file".
std::string describeFileType(std::filesystem::file_type type);

// A whole regular file. Never blocks: a pipe, a device or a folder where a file should be is
// refused rather than read. Gives nothing, with `why` set, when the file cannot be read.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::string& why);

// Writes `bytes` to `path`, created or truncated, and checks every write and the close: false,
// with `why` set, when any of it fails (a full disk, /dev/full). A regular file left half
// written is removed.
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& why);

// Replaces `path` by a file holding `bytes`, all or nothing: written to a fresh file beside it
// (created exclusively, never through a link) and renamed over it, so a failed write leaves
// the old file whole. A link at `path` is replaced, not followed. False, with `why` set, when
// it fails.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& why);

}  // namespace platform
