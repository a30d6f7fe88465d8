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
};

// One world label as it lands on the screen; `fade` is what the pass decides: 1 to draw it as
// it is, kFadedLabel when it would sit under a panel or over a more important label.
struct LabelBox {
    ScreenBox box;
    bool inView = true;  // false: behind the camera, never in the way
    float fade = 1.f;
};

inline constexpr float kFadedLabel = 0.15f;

// Keeps world labels readable where they meet: one under a panel of the display fades, and of
// two that overlap the one drawn smaller on the screen fades (the earlier in `labels` when they
// are as tall). A faded label does not push others aside.
void spaceLabels(std::span<LabelBox> labels, std::span<const ScreenBox> panels);

}  // namespace render
