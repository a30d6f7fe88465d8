#pragma once

#include <chrono>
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

// Runs the game with stdout and stderr going into a pipe that nobody reads: every write meets a
// closed pipe (`pulpstand ... | head` after head has gone).
ProcessResult runGameIntoClosedPipe(const std::vector<std::string>& args);

// Starts the game, reads its output for `after` of wall-clock time, then sends `signal`. Only
// for the crash tests outside the unit suite, which never waits on the clock.
ProcessResult runGameSignalledAfter(const std::vector<std::string>& args,
                                    std::chrono::milliseconds after, int signal);

// Starts the game, reads its output until a line containing `marker` appears, sends
// `signal`, and waits for it to end.
ProcessResult runGameUntil(const std::vector<std::string>& args, const std::string& marker,
                           int signal);

}  // namespace testsupport
