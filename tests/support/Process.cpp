/*
 * Runs the game's binary as a child process and gathers its output and the way it ended. start
 * gives the child a pipe and calls spawnGame for the fork and exec; finish drains that pipe and
 * reaps the child. The run functions differ in what they do between the two: nothing, or reading
 * up to a marker or a deadline and then sending a signal. Each start needs exactly one finish,
 * which closes the pipe and frees the process id.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testsupport {
namespace {

struct Child {
    pid_t pid;
    // The reading end of the child's output, or -1 when nobody reads.
    int out;
};

Child start(const std::vector<std::string>& args, const Environment& env = {},
            bool noReader = false) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Closed before the fork, so that no process at all holds the reading end.
    if (noReader) close(fds[0]);
    const pid_t pid = spawnGame(args, env, STDIN_FILENO, fds[1], fds[1]);
    // The writing end must be closed here, or finish would wait forever for the end of output.
    close(fds[1]);
    return Child{pid, noReader ? -1 : fds[0]};
}

ProcessResult finish(const Child& c, std::string output) {
    char buf[4096];
    if (c.out >= 0) {
        // Reads to the end before waiting, because a child stuck on a full pipe would not exit.
        for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;) output.append(buf, std::size_t(n));
        close(c.out);
    }
    int status = 0;
    waitpid(c.pid, &status, 0);
    ProcessResult r;
    r.output = std::move(output);
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

}  // namespace

int spawnGame(const std::vector<std::string>& args, const Environment& env, int in, int out,
              int err) {
    std::vector<std::string> argvStrings{PULPSTAND_BINARY};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into argvStrings, which must not change from here until execv.
    for (auto& a : argvStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // dup2 clears close-on-exec on the copies; every other descriptor of the test closes.
        if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
        // As a shell starts it, whatever this test process ignores.
        signal(SIGPIPE, SIG_DFL);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process, which exit would run a second time.
        _exit(127);
    }
    return pid;
}

ProcessResult runGame(const std::vector<std::string>& args, const Environment& env) {
    return finish(start(args, env), {});
}

ProcessResult runGameIntoClosedPipe(const std::vector<std::string>& args) {
    return finish(start(args, {}, /*noReader=*/true), {});
}

ProcessResult runGameUntil(const std::vector<std::string>& args, const std::string& marker,
                           int sig) {
    Child c = start(args);
    std::string output;
    char buf[4096];
    // The search covers all the output so far, so a marker split between two reads is still found.
    while (output.find(marker) == std::string::npos) {
        const ssize_t n = read(c.out, buf, sizeof buf);
        if (n <= 0) break;  // ended before the marker: the caller's assertions will say so
        output.append(buf, std::size_t(n));
    }
    // The child is not reaped until finish, so its id cannot have passed to another process, even
    // if it has already ended.
    kill(c.pid, sig);
    return finish(c, std::move(output));
}

ProcessResult runGameSignalledAfter(const std::vector<std::string>& args,
                                    std::chrono::milliseconds after, int sig) {
    Child c = start(args);
    std::string output;
    char buf[4096];
    const auto deadline = std::chrono::steady_clock::now() + after;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{c.out, POLLIN, 0};
        // Waiting in poll keeps a silent game from holding read past the deadline. A timeout or an
        // interruption goes round again and works out the time left afresh.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t n = read(c.out, buf, sizeof buf);
        if (n <= 0) break;  // ended before the signal: the caller's assertions will say so
        output.append(buf, std::size_t(n));
    }
    kill(c.pid, sig);
    return finish(c, std::move(output));
}

}  // namespace testsupport
