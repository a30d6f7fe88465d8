#include "support/Process.h"

#include <fcntl.h>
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
    int out;
};

Child start(const std::vector<std::string>& args, const Environment& env = {}) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = spawnGame(args, env, STDIN_FILENO, fds[1], fds[1]);
    close(fds[1]);
    return Child{pid, fds[0]};
}

ProcessResult finish(const Child& c, std::string output) {
    char buf[4096];
    for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;) output.append(buf, std::size_t(n));
    close(c.out);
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
    for (auto& a : argvStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // dup2 clears close-on-exec on the copies; every other descriptor of the test closes.
        if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

ProcessResult runGame(const std::vector<std::string>& args, const Environment& env) {
    return finish(start(args, env), {});
}

ProcessResult runGameUntil(const std::vector<std::string>& args, const std::string& marker,
                           int sig) {
    Child c = start(args);
    std::string output;
    char buf[4096];
    while (output.find(marker) == std::string::npos) {
        const ssize_t n = read(c.out, buf, sizeof buf);
        if (n <= 0) break;  // ended before the marker: the caller's assertions will say so
        output.append(buf, std::size_t(n));
    }
    kill(c.pid, sig);
    return finish(c, std::move(output));
}

}  // namespace testsupport
