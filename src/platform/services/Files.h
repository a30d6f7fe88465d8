#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// What a path names when it is not a regular file, for messages: "a folder", "a pipe (FIFO)",
// "a socket", "a device", else "not a regular file".
std::string describeFileType(std::filesystem::file_type type);

// A whole regular file. Never blocks: a pipe, a device or a folder where a file should be is
// refused rather than read. Gives nothing, with `why` set, when the file cannot be read.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::string& why);

}  // namespace platform
