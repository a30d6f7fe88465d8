/*
 * Writes whole files and reads regular ones through POSIX calls, reporting failure by the return
 * value with the reason in `why`. writeWholeFile() writes straight into the target, while
 * replaceFile() fills a temporary file and renames it over the target once it is complete. Both go
 * through writeAll() and closeChecked(), so a late error still counts as a failure.
 */
#include "platform/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
namespace {

std::filesystem::file_type typeOf(mode_t mode) {
    using std::filesystem::file_type;
    if (S_ISREG(mode)) return file_type::regular;
    if (S_ISDIR(mode)) return file_type::directory;
    if (S_ISFIFO(mode)) return file_type::fifo;
    if (S_ISSOCK(mode)) return file_type::socket;
    if (S_ISCHR(mode)) return file_type::character;
    if (S_ISBLK(mode)) return file_type::block;
    return file_type::unknown;
}

// Closes on every return path of the reader and ignores the result; the writers need that result
// and use closeChecked().
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Every byte of `bytes` into `fd`; false with `why` at the first failure.
bool writeAll(int fd, std::string_view bytes, std::string& why) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked: if 4 of 10 go through, the next round offers
        // the other 6.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure, as retrying might never end; errno is not set then, hence the
        // fixed text.
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing written";
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A network or quota file system may only report a failed write at the close.
bool closeChecked(int fd, std::string& why) {
    if (::close(fd) == 0) return true;
    why = std::strerror(errno);
    return false;
}

}  // namespace

bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& why) {
    // O_TRUNC empties an existing file at once, so a later failure loses the old content;
    // replaceFile() keeps it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Asked while the descriptor is open. Only a regular file is removed after a failure, so a
    // device or pipe given as the path stays.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool written = writeAll(fd, bytes, why);
    // The close stands first so that it runs even when the write failed.
    if (closeChecked(fd, why) && written) return true;
    if (regular) ::unlink(path.c_str());
    return false;
}

bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& why) {
    // In the target's own folder, because rename() cannot cross file systems.
    const std::filesystem::path temp =
        path.string() + ".writing-" + std::to_string(static_cast<long>(::getpid()));
    ::unlink(temp.c_str());  // left by a killed run that had this same pid
    // O_EXCL refuses a name that already exists, so nothing that appeared after the unlink is
    // written into.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // Flushed before the rename: after a power cut the name holds the old file or the new one.
    bool ok = writeAll(fd, bytes, why);
    if (ok && ::fsync(fd) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    // Again the close stands before `ok`, or a failed write would leave the descriptor open.
    ok = closeChecked(fd, why) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::string describeFileType(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    switch (type) {
        case file_type::directory:
            return "a folder";
        case file_type::fifo:
            return "a pipe (FIFO)";
        case file_type::socket:
            return "a socket";
        case file_type::character:
        case file_type::block:
            return "a device";
        // A regular file would land here too, so callers rule it out first.
        default:
            return "not a regular file";
    }
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::string& why) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    // Checked on the open descriptor, so the answer is about the very file read below, even if the
    // path changes meanwhile.
    if (!S_ISREG(st.st_mode)) {
        why = "it is " + describeFileType(typeOf(st.st_mode));
        return std::nullopt;
    }
    std::string text;
    // The size is only a hint: the loop reads until read() returns 0, so a file that grows or
    // reports size 0 is still read to its end.
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n == 0) return text;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace platform
