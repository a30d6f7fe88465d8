#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/Input.h"
#include "platform/services/Time.h"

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
// malformed line. Events come out in time order (stable for equal times). Coordinates far off
// any screen are held at +-kFarOffScreen, which the replay then clamps to the real screen.
std::vector<ScriptedEvent> parseInputScript(const std::string& text, const std::string& fileLabel);
// The file may be a pipe (`--input <(...)`), which is read to its end; a folder is an
// InputScriptError.
std::vector<ScriptedEvent> readInputScript(const std::string& path);

inline constexpr float kFarOffScreen = 1e6f;

// Hands each event to the first frame whose start time is at or after the event's time.
class InputReplay {
  public:
    explicit InputReplay(std::vector<ScriptedEvent> events) : events_(std::move(events)) {}
    // Queues every event due at a frame starting at `frameStart`, its position clamped to the
    // screen and y flipped into the runtime's bottom-left convention.
    void queueDue(double frameStart, const platform::Screen& screen, platform::Input& input);
    bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace app
