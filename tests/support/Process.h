#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int exitCode = -1;  // -1 when killed by a signal
    int signal = 0;
    std::string output;  // stdout and stderr together
};

// Extra environment of the game's process, NAME and value.
using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts the game's binary with `args`, its standard input, output and error on the given
// descriptors (which the caller still owns and closes). Returns the process id.
int spawnGame(const std::vector<std::string>& args, const Environment& env, int in, int out,
              int err);

// Runs the game's binary with `args` and waits for it.
ProcessResult runGame(const std::vector<std::string>& args, const Environment& env = {});

// Starts the game, reads its output until a line containing `marker` appears, sends
// `signal`, and waits for it to end.
ProcessResult runGameUntil(const std::vector<std::string>& args, const std::string& marker,
                           int signal);

}  // namespace testsupport
