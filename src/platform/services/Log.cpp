/*
 * Joins a level prefix and the line into one string, which goes to stderr unless muted and into
 * the history, so searches see the prefix too.
 */
#include "platform/services/Log.h"

#include <cstdio>

namespace platform {

void Log::info(std::string_view line) {
    write("", line);
}

void Log::error(std::string_view line) {
    write("error: ", line);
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
    history_.push_back(std::move(full));
    // Drops the oldest line once there are 4097.
    if (history_.size() > kHistoryLimit) history_.pop_front();
}

}  // namespace platform
