/*
 * Drives a game process over two pipes, one command line in and one answer line out. The
 * constructor spawns the game; send passes through sendRaw, write and readLine, which throw with
 * the log's text when the game has gone. finish and finishWithSignal both end in wait, which
 * collects the remaining output and reaps the process. After that pid_ is -1, so a further finish
 * returns -1 and the destructor does nothing.
 */
#include "support/ControlledGame.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {
namespace {

// The -1 makes a second call harmless: the number may by then belong to another open file.
void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

ControlledGame::ControlledGame(const std::vector<std::string>& args, bool offscreen,
                               const Environment& env) {
    // A controller that dies must not take the test with it.
    signal(SIGPIPE, SIG_IGN);
    // Index 0 is the reading end and 1 the writing end. O_CLOEXEC keeps in[1] out of the game,
    // whose own copy would otherwise hold its input open and hide the end of input.
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const int err =
        open(logDir_.file("stderr.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (err < 0) throw std::runtime_error("cannot create the log file");
    std::vector<std::string> all = {offscreen ? "--offscreen" : "--headless", "--control"};
    all.insert(all.end(), args.begin(), args.end());
    pid_ = spawnGame(all, env, in[0], out[1], err);
    // The game has its own copies. With out[1] still open here, reading would not report the end
    // of output once the game exits.
    close(in[0]);
    close(out[1]);
    close(err);
    toGame_ = in[1];
    fromGame_ = out[0];
}

ControlledGame::~ControlledGame() {
    if (pid_ > 0) finish();
}

void ControlledGame::write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A pipe may take only part of the bytes, so the loop goes on from `done`.
        const ssize_t n = ::write(toGame_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("the game stopped reading its input\n" + log());
        done += std::size_t(n);
    }
}

std::string ControlledGame::readLine() {
    char buf[4096];
    for (;;) {
        // One read can bring several lines or part of one: from "a\nb" this returns "a" and keeps
        // "b" for the next call.
        if (const auto nl = buffered_.find('\n'); nl != std::string::npos) {
            std::string line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return line;
        }
        const ssize_t n = read(fromGame_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw std::runtime_error("the game ended without answering (output '" + buffered_ +
                                     "')\n" + log());
        buffered_.append(buf, std::size_t(n));
    }
}

std::string ControlledGame::sendRaw(const std::string& bytes) {
    write(bytes);
    return readLine();
}

nlohmann::json ControlledGame::send(const std::string& line) {
    const std::string answer = sendRaw(line + "\n");
    try {
        return nlohmann::json::parse(answer);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("'" + line + "' was answered by a line that is not JSON: " +
                                 answer + " (" + e.what() + ")");
    }
}

int ControlledGame::wait() {
    char buf[4096];
    rest_ = std::move(buffered_);
    buffered_.clear();
    // Draining comes before waitpid, since a game blocked on a full pipe could not exit.
    for (ssize_t n; (n = read(fromGame_, buf, sizeof buf)) > 0;) rest_.append(buf, std::size_t(n));
    closeFd(fromGame_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ControlledGame::finish() {
    if (pid_ < 0) return -1;
    closeFd(toGame_);
    return wait();
}

int ControlledGame::finishWithSignal(int sig) {
    if (pid_ < 0) return -1;
    kill(pid_, sig);
    // The input stays open until the game is reaped, so that the signal, not an end of input, is
    // what ends it.
    const int code = wait();
    closeFd(toGame_);
    return code;
}

std::string ControlledGame::log() const {
    std::ifstream in(logDir_.file("stderr.log"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testsupport
