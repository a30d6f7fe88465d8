#pragma once

#include <csignal>
#include <cstdio>

namespace app {

class LineReader;
class Session;

// The control mode: each line from `in` is one command, answered by exactly one line of JSON
// on `out`, flushed at once. Bad lines are answered with {"error": ...} and the game goes on.
// Ends at `quit`, at the end of input, when `out` can no longer be written, when the front end
// stops or once `*stop` is set; the store is committed on the way out. `canDraw`: the front end
// renders, so `shot` can write pictures.
void runControl(Session& session, LineReader& in, std::FILE* out, bool canDraw,
                const volatile std::sig_atomic_t* stop = nullptr);

// Keeps standard output for the answers alone: returns a stream on it and points descriptor 1
// at standard error, so stray output of a library cannot break the protocol. Writing to a
// controller that went away fails instead of killing the process (SIGPIPE is ignored).
// Null when the descriptors cannot be rearranged.
std::FILE* claimStandardOutput();

}  // namespace app
