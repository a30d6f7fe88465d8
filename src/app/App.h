#pragma once

namespace app {

// Parses the command line, builds the runtime and the game, and runs the chosen front end.
// Returns the process exit code.
int run(int argc, char** argv);

}  // namespace app
