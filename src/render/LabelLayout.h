#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "render/DrawList.h"
#include "render/FontAtlas.h"
#include "render/LabelSpacing.h"

namespace render {

// The frame's world labels laid out: each label's glyphs, where it lands on the screen, and
// what the spacing pass made of it. Needs no graphics context, so what the player would read
// can be checked without drawing.
class LabelLayout {
  public:
    // `panels`: the display's, from CanvasList; `screen` in pixels.
    void build(const std::vector<LabelItem>& labels, const FontAtlas& font,
               const glm::mat4& viewProjection, glm::vec2 screen,
               std::span<const ScreenBox> panels);

    struct Run {
        glm::mat4 model;           // text units to world
        std::size_t first, count;  // in glyphs()
        // What the label covers in text units: its glyphs, and its backing's padding.
        glm::vec2 min, max;
    };
    // Padding of a backing around the text, in text units (the line height is 1).
    static constexpr glm::vec2 kBackingPadding{0.3f, 0.12f};
    const std::vector<GlyphQuad>& glyphs() const { return glyphs_; }
    const std::vector<Run>& runs() const { return runs_; }
    // As the pass left them: the box before its shift, the fade and the shift.
    const std::vector<LabelBox>& boxes() const { return boxes_; }

    // Where a point of label `i`'s text (text units) is drawn in the world: on the label, moved
    // by its shift on the screen, at the depth it had.
    glm::vec3 place(std::size_t i, glm::vec2 textPoint) const;

  private:
    glm::mat4 viewProjection_{1.f};
    glm::mat4 inverse_{1.f};
    glm::vec2 screen_{1.f};
    std::vector<GlyphQuad> glyphs_;
    std::vector<GlyphQuad> scratch_;
    std::vector<Run> runs_;
    std::vector<LabelBox> boxes_;
};

}  // namespace render
