#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace platform {

// The text log: every line goes to stderr (unless muted) and into a bounded in-memory history
// that tests and the state dump read.
class Log {
  public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view line);
    void error(std::string_view line);

    void setEchoToStderr(bool echo) { echo_ = echo; }

    const std::deque<std::string>& history() const { return history_; }
    // True when some line in the history contains the text.
    bool contains(std::string_view text) const;
    void clearHistory() { history_.clear(); }

  private:
    void write(std::string_view prefix, std::string_view line);

    std::deque<std::string> history_;
    bool echo_ = true;
    static constexpr std::size_t kHistoryLimit = 4096;
};

}  // namespace platform
