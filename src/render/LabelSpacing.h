#pragma once

#include <span>

#include <glm/glm.hpp>

namespace render {

// A rectangle on the screen, in pixels.
struct ScreenBox {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    bool overlaps(const ScreenBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    ScreenBox shifted(glm::vec2 by) const { return {min + by, max + by}; }
    glm::vec2 size() const { return max - min; }
};

// One world label as it lands on the screen. `fade` and `shift` are what the pass decides:
// fade 1 to draw it, kFadedLabel when it cannot be shown clear of the rest; shift, in pixels,
// moves a floating label aside or back inside the screen.
struct LabelBox {
    ScreenBox box;
    bool inView = true;   // false: behind the camera, never in the way
    bool floats = false;  // over its thing rather than painted on it: it may move
    int priority = 0;     // of two that meet, the higher keeps its place
    float fade = 1.f;
    glm::vec2 shift{0.f};
};

inline constexpr float kFadedLabel = 0.15f;

// Keeps world labels readable where they meet, placing them one by one: higher priority first,
// then painted ones (they cannot move), then the taller on the screen (the earlier in `labels`
// when they are as tall). A floating label whose centre is on the screen is kept inside it by a
// margin; one that lands on a panel of the display or on a label placed before it moves to the
// nearest clear spot within a few of its own heights, and fades where there is none, as does a
// painted one. A faded label does not push others aside.
void spaceLabels(std::span<LabelBox> labels, std::span<const ScreenBox> panels, glm::vec2 screen);

// The margin a floating label keeps from the screen's edges, in pixels.
float labelScreenMargin(glm::vec2 screen);

}  // namespace render
