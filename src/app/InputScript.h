#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/Input.h"

namespace app {

// One line of an input file: `<seconds> down X Y`, `<seconds> move X Y`, `<seconds> up`,
// `<seconds> key NAME`. X and Y are screen pixels with the origin at the top-left.
struct ScriptedEvent {
    double time = 0;
    platform::InputEvent event;  // position still top-left based, as written
};

class InputScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses the whole text; throws InputScriptError naming the file and line of the first
// malformed line. Events come out in time order (stable for equal times).
std::vector<ScriptedEvent> parseInputScript(const std::string& text, const std::string& fileLabel);
std::vector<ScriptedEvent> readInputScript(const std::string& path);

// Hands each event to the first frame whose start time is at or after the event's time.
class InputReplay {
  public:
    explicit InputReplay(std::vector<ScriptedEvent> events) : events_(std::move(events)) {}
    // Queues every event due at a frame starting at `frameStart`, flipping y into the
    // runtime's bottom-left convention for a screen `screenHeight` pixels tall.
    void queueDue(double frameStart, int screenHeight, platform::Input& input);
    bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace app
