#pragma once

#include <csignal>
#include <cstddef>
#include <string>

namespace app {

// Reads lines from a file descriptor (standard input of the control mode) without trusting
// them: a line longer than the limit is skipped whole and reported once, bytes are taken as
// they come, and a signal that sets `stop` ends the reading even while it waits.
class LineReader {
  public:
    enum class Result { Line, TooLong, End };

    explicit LineReader(int fd, std::size_t maxLineBytes = 64 * 1024)
        : fd_(fd), maxLine_(maxLineBytes) {}

    // The next line without its '\n' (a last line without one counts). End at the end of
    // input, on a read error, or once `*stop` is set.
    Result next(std::string& line, const volatile std::sig_atomic_t* stop = nullptr);

    std::size_t maxLineBytes() const { return maxLine_; }

  private:
    // Appends what one read gives; false at the end of input or when stopped.
    bool fill(const volatile std::sig_atomic_t* stop);

    int fd_;
    std::size_t maxLine_;
    std::string buffer_;
    std::size_t start_ = 0;  // where the unread part of buffer_ begins
    bool ended_ = false;
};

}  // namespace app
