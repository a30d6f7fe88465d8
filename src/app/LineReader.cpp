#include "app/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace app {

bool LineReader::fill(const volatile std::sig_atomic_t* stop) {
    if (ended_) return false;
    char chunk[64 * 1024];
    for (;;) {
        if (stop && *stop) return false;
        // poll() is never restarted after a signal handler, unlike read(): a SIGTERM while the
        // controller is silent is seen here.
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, -1) < 0) {
            if (errno == EINTR) continue;
            ended_ = true;
            return false;
        }
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            ended_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}

LineReader::Result LineReader::next(std::string& line, const volatile std::sig_atomic_t* stop) {
    if (stop && *stop) return Result::End;
    bool skipping = false;    // inside a line past the limit: its bytes are thrown away
    std::size_t scanned = 0;  // bytes after start_ known to hold no '\n'
    for (;;) {
        const std::size_t nl = buffer_.find('\n', start_ + scanned);
        if (nl != std::string::npos) {
            const std::size_t length = nl - start_;
            const bool fits = !skipping && length <= maxLine_;
            if (fits) line.assign(buffer_, start_, length);
            start_ = nl + 1;
            return fits ? Result::Line : Result::TooLong;
        }
        if (buffer_.size() - start_ > maxLine_) {
            skipping = true;
            buffer_.clear();
        } else {
            buffer_.erase(0, start_);
        }
        start_ = 0;
        scanned = buffer_.size();
        if (!fill(stop)) {
            if (skipping) {
                buffer_.clear();
                return Result::TooLong;
            }
            if (buffer_.empty() || (stop && *stop)) return Result::End;
            line = std::move(buffer_);
            buffer_.clear();
            return Result::Line;
        }
    }
}

}  // namespace app
