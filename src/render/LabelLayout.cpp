#include "render/LabelLayout.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render {
namespace {

// Where the rectangle `min`..`max` of a label's text lands on the screen. The label is flat, so
// its corners bound it.
LabelBox project(const glm::mat4& viewProjection, glm::vec2 screen, const glm::mat4& model,
                 glm::vec2 min, glm::vec2 max) {
    LabelBox seen;
    seen.box = {glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec2 c : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
        const glm::vec4 clip = viewProjection * model * glm::vec4(c, 0, 1);
        if (clip.w <= 1e-4f) {
            seen.inView = false;
            continue;
        }
        const glm::vec2 px = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
        seen.box.min = glm::min(seen.box.min, px);
        seen.box.max = glm::max(seen.box.max, px);
    }
    return seen;
}

}  // namespace

void LabelLayout::build(const std::vector<LabelItem>& labels, const FontAtlas& font,
                        const glm::mat4& viewProjection, glm::vec2 screen,
                        std::span<const ScreenBox> panels) {
    viewProjection_ = viewProjection;
    inverse_ = glm::inverse(viewProjection);
    screen_ = screen;
    glyphs_.clear();
    runs_.clear();
    boxes_.clear();
    for (const LabelItem& l : labels) {
        scratch_.clear();
        font.layout(l.text, TextAlign::Center, scratch_);
        // Lines are centred on 0, so shrinking about it keeps the label where it stands.
        glm::mat4 model =
            l.model * glm::scale(glm::mat4(1.f), glm::vec3(shrinkToFit(scratch_, l.maxWidth)));
        glm::vec2 min(0.f), max(0.f);
        if (!scratch_.empty()) {
            min = glm::vec2(1e30f);
            max = glm::vec2(-1e30f);
            for (const GlyphQuad& q : scratch_) {
                min = glm::min(min, q.min);
                max = glm::max(max, q.max);
            }
        }
        if (l.backing.a > 0.f) {
            min -= kBackingPadding;
            max += kBackingPadding;
        }
        LabelBox seen = project(viewProjection, screen, model, min, max);
        seen.floats = l.floats;
        seen.priority = l.priority;
        // A floating label wider than the screen is drawn smaller, so it shows whole.
        const float room = screen.x - 2.f * labelScreenMargin(screen);
        const float wide = seen.box.size().x;
        if (l.floats && seen.inView && wide > room && room > 0.f) {
            model = model * glm::scale(glm::mat4(1.f), glm::vec3(room / wide));
            seen.box = project(viewProjection, screen, model, min, max).box;
        }
        runs_.push_back({model, glyphs_.size(), scratch_.size(), min, max});
        glyphs_.insert(glyphs_.end(), scratch_.begin(), scratch_.end());
        boxes_.push_back(seen);
    }
    spaceLabels(boxes_, panels, screen);
}

glm::vec3 LabelLayout::place(std::size_t i, glm::vec2 textPoint) const {
    const glm::vec4 world = runs_[i].model * glm::vec4(textPoint, 0, 1);
    const glm::vec2 shift = boxes_[i].shift;
    if (shift == glm::vec2(0.f)) return glm::vec3(world);
    // The same pixels apart at any depth: on the screen, x and y move by the shift times w.
    glm::vec4 clip = viewProjection_ * world;
    const glm::vec2 ndc = shift / screen_ * 2.f;
    clip.x += ndc.x * clip.w;
    clip.y += ndc.y * clip.w;
    const glm::vec4 moved = inverse_ * clip;
    return glm::vec3(moved) / moved.w;
}

}  // namespace render
