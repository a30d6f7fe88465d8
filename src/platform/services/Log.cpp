/*
 * Joins each line with its prefix once, then hands it to stderr, the optional file and the
 * history, which drops its oldest line beyond the limit.
 */
#include "platform/services/Log.h"

namespace platform {

Log::Log() = default;

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::info(std::string_view line) {
    write("", line);
}

void Log::error(std::string_view line) {
    write("error: ", line);
}

bool Log::openFile(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    // The earlier file is closed only after the new one opens, so a failed call leaves logging to
    // it intact.
    if (!f) return false;
    if (file_) std::fclose(file_);
    file_ = f;
    return true;
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : history_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::write(std::string_view prefix, std::string_view line) {
    std::string full;
    full.reserve(prefix.size() + line.size());
    full.append(prefix).append(line);
    if (echo_) std::fprintf(stderr, "%s\n", full.c_str());
    if (file_) {
        std::fprintf(file_, "%s\n", full.c_str());
        // Flushed per line, so lines already logged are not lost in the stdio buffer if the
        // process crashes.
        std::fflush(file_);
    }
    history_.push_back(std::move(full));
    if (history_.size() > kHistoryLimit) history_.pop_front();
}

}  // namespace platform
