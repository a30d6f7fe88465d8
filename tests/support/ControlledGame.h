#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempFolder.h"

namespace testsupport {

// The real game in its control mode (`pulpstand --headless --control`, or --offscreen when
// asked), driven line by line through pipes:
//
//   ControlledGame game({"--data-dir", dir.path()});
//   game.send("down 270 700");
//   const auto at = game.send("step 30");       // {"frame":30,"time":0.5}
//   const auto player = game.send("dump Level1/Player")["objects"][0];
//
// Its log (standard error) goes to a file of its own, read with log(). The game is ended
// (end of input, as a controller that goes away) when the object is destroyed.
class ControlledGame {
  public:
    explicit ControlledGame(const std::vector<std::string>& args = {}, bool offscreen = false,
                            const Environment& env = {});
    ~ControlledGame();
    ControlledGame(const ControlledGame&) = delete;
    ControlledGame& operator=(const ControlledGame&) = delete;

    // Sends one command and parses its answer. Throws std::runtime_error, with the log, when
    // the game ends before answering or the answer is not JSON.
    nlohmann::json send(const std::string& line);
    // Writes bytes as they are (no newline added) and returns the next answer line as text.
    std::string sendRaw(const std::string& bytes);
    // Writes bytes without waiting for anything.
    void write(const std::string& bytes);
    // The next line of standard output, without its newline.
    std::string readLine();

    // Closes the game's input (the end of input) and waits for it; the exit code, or -1 when a
    // signal ended it. What the game printed after its last read answer is kept in rest().
    int finish();
    // Sends a signal and waits, as finish() does.
    int finishWithSignal(int signal);
    const std::string& rest() const { return rest_; }

    std::string log() const;

  private:
    int wait();

    TempFolder logDir_;
    int pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    std::string buffered_;
    std::string rest_;
};

}  // namespace testsupport
