#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace platform {
class Input;
struct Screen;
}  // namespace platform

namespace autoplay {

// The bot's one finger on the screen. It only ever makes the pointer events a finger would:
// a press, drags while pressed, a release. Positions are screen pixels, origin bottom-left.
//
// Walking: the finger presses at an anchor low on the screen, where the floating joystick
// appears, and drags away from it in the walking direction (screen up is world +z, screen
// right world +x), well past the joystick ring, so the knob sits on the ring's edge: full
// speed. The press itself does not walk; the drag from the next frame on does.
class Finger {
  public:
    // Walk along the world direction (x, z); a zero direction stands still with the finger up.
    void walk(platform::Input& input, const platform::Screen& screen, glm::vec2 direction);
    // Lifts the finger if it is down.
    void lift(platform::Input& input);
    // Presses at `point` now and lifts the finger at the next call of any method.
    void tap(platform::Input& input, glm::vec2 point);

    bool down() const { return down_; }

  private:
    bool down_ = false;
    bool tapping_ = false;
    glm::vec2 at_{0.f};
};

}  // namespace autoplay
