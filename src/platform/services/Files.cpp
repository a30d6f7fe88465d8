/*
 * Reads a file whole through a POSIX descriptor. The type is checked on the open descriptor rather
 * than on the path, so the check and the reads concern the same file even if the path is replaced
 * meanwhile.
 */
#include "platform/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// Closes the descriptor on every return path; a failed open leaves -1, which is skipped.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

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
        default:
            return "not a regular file";
    }
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::string& why) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    // The || stops after a failed open, so errno belongs to whichever call failed.
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "it is " + describeFileType(typeOf(st.st_mode));
        return std::nullopt;
    }
    std::string text;
    // The size only saves reallocations. The loop reads to end of file, so a file that grows or
    // shrinks after fstat still works.
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n == 0) return text;
        if (n < 0) {
            // A signal interrupted the read before it got data, so it is tried again.
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace platform
