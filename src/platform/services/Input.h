#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// One raw input event from a front end. Positions are screen pixels with the origin at the
// bottom-left corner and y up (front ends convert from their own convention).
struct InputEvent {
    enum class Kind { Down, Move, Up, Key };
    Kind kind = Kind::Move;
    glm::vec2 position{0.f};
    std::string key;  // upper-case key name for Kind::Key ("C", "N", "P", "A", "ESCAPE", ...)
};

// The input latch: events queued since the last frame are applied at the start of the next
// one, so a frame sees a stable pointer state and the keys that went down during it.
class Input {
  public:
    void queue(InputEvent event) { queued_.push_back(std::move(event)); }
    // The events waiting for the next latch (a recorder copies them).
    const std::vector<InputEvent>& queued() const { return queued_; }
    void latch();

    bool pointerHeld() const { return held_; }
    bool pointerWentDown() const { return wentDown_; }
    bool pointerReleased() const { return released_; }
    glm::vec2 pointerPosition() const { return position_; }
    bool keyWentDown(std::string_view name) const;
    // True from a press that went down on a button of the interface until its release: the
    // press is the button's, and the joystick and the walking leave it alone.
    bool pressOnButton() const { return onButton_; }
    void setPressOnButton(bool on) { onButton_ = on; }

  private:
    std::vector<InputEvent> queued_;
    std::vector<std::string> keys_;
    glm::vec2 position_{0.f};
    bool held_ = false;
    bool wentDown_ = false;
    bool released_ = false;
    bool onButton_ = false;
};

}  // namespace platform
