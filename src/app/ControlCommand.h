#pragma once

#include <string>
#include <string_view>
#include <variant>

#include <glm/vec3.hpp>

namespace app {

// One line of the control protocol, parsed.
struct ControlCommand {
    enum class Kind { Step, Down, Move, Up, Key, Dump, Prefs, Screen, Rect, Shot, Quit };
    Kind kind = Kind::Step;
    long long frames = 1;  // step
    glm::vec3 point{0.f};  // down, move: x, y in pixels from the top-left; screen: a world point
    std::string text;      // key: upper-case name; dump: path prefix; rect: path; shot: file
};

struct ControlLineError {
    std::string message;
};

// The most frames one `step` runs (about 4.6 hours of play at 60 frames a second), so a
// mistyped count cannot hang a controller for days.
inline constexpr long long kMaxStepFrames = 1'000'000;
// Pixel and world coordinates are kept to this size, so nothing downstream overflows a float.
inline constexpr double kMaxCoordinate = 1e6;

// Commands are lower-case words; arguments are separated by spaces or tabs. A path or file
// argument (dump, rect, shot) is the rest of the line, so names with spaces work.
std::variant<ControlCommand, ControlLineError> parseControlLine(std::string_view line);

}  // namespace app
