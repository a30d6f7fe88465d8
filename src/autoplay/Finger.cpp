#include "autoplay/Finger.h"

#include <algorithm>

#include "platform/services/Input.h"
#include "platform/services/Time.h"

namespace autoplay {
namespace {

// Where the joystick appears, as fractions of the screen: centred, a third of the way up.
constexpr glm::vec2 kAnchor{0.5f, 0.33f};
// How far the finger drags, as a fraction of the screen's shorter side: far past the ring.
constexpr float kDrag = 0.22f;

platform::InputEvent event(platform::InputEvent::Kind kind, glm::vec2 at) {
    platform::InputEvent e;
    e.kind = kind;
    e.position = at;
    return e;
}

}  // namespace

void Finger::lift(platform::Input& input) {
    if (!down_) return;
    input.queue(event(platform::InputEvent::Kind::Up, at_));
    down_ = false;
    tapping_ = false;
}

void Finger::walk(platform::Input& input, const platform::Screen& screen, glm::vec2 direction) {
    if (tapping_) lift(input);
    const float length = glm::length(direction);
    if (length < 1e-6f) {
        lift(input);
        return;
    }
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const glm::vec2 anchor = size * kAnchor;
    if (!down_) {
        at_ = anchor;
        input.queue(event(platform::InputEvent::Kind::Down, at_));
        down_ = true;
        return;
    }
    at_ = anchor + direction / length * (kDrag * std::min(size.x, size.y));
    input.queue(event(platform::InputEvent::Kind::Move, at_));
}

void Finger::tap(platform::Input& input, glm::vec2 point) {
    lift(input);
    at_ = point;
    input.queue(event(platform::InputEvent::Kind::Down, at_));
    down_ = true;
    tapping_ = true;
}

}  // namespace autoplay
