/*
 * Applies queued events in arrival order, once per latch. The went-down and released flags and the
 * key list last until the next latch, while the held state and position carry over.
 */
#include "platform/services/Input.h"

#include <algorithm>

namespace platform {

void Input::latch() {
    wentDown_ = false;
    released_ = false;
    keys_.clear();
    for (InputEvent& e : queued_) {
        switch (e.kind) {
            case InputEvent::Kind::Down:
                held_ = true;
                wentDown_ = true;
                position_ = e.position;
                break;
            case InputEvent::Kind::Move:
                position_ = e.position;
                break;
            case InputEvent::Kind::Up:
                // An Up with no Down before it reports no release. A Down and Up in one batch
                // leave both flags set and held_ false.
                if (held_) released_ = true;
                held_ = false;
                break;
            case InputEvent::Kind::Key:
                keys_.push_back(std::move(e.key));
                break;
        }
    }
    queued_.clear();
}

bool Input::keyWentDown(std::string_view name) const {
    return std::find(keys_.begin(), keys_.end(), name) != keys_.end();
}

}  // namespace platform
