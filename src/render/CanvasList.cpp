/*
 * Turns the scene's active outermost canvases into one flat triangle list. `build` starts from
 * empty lists, sorts the canvases and lets `addObject` walk each one depth first, so later quads
 * cover earlier ones. `addObject` sends images and glyphs through `addQuad`, and images solid
 * enough to hide things also through `addPanel`. `addNotice` appends to the same list, so it has
 * to be called after `build`, which would otherwise clear its strip.
 */
#include "render/CanvasList.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "render/FontAtlas.h"

namespace render {
namespace {

TextAlign alignOf(platform::TextAlignment a) {
    switch (a) {
        case platform::TextAlignment::Left:
            return TextAlign::Left;
        case platform::TextAlignment::Right:
            return TextAlign::Right;
        case platform::TextAlignment::Center:
            break;
    }
    // Center shares this return with values outside the enum, so text still gets an alignment.
    return TextAlign::Center;
}

}  // namespace

void CanvasList::build(const platform::Scene& scene, const FontAtlas& font) {
    vertices_.clear();
    panels_.clear();
    canvases_.clear();
    scene.visit([&](platform::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        auto* c = o.getComponent<platform::Canvas>();
        // A canvas inside another canvas is drawn as part of the outer one.
        if (c && c->isActiveAndEnabled() &&
            !(o.parent() && o.parent()->getComponentInParent<platform::Canvas>()))
            canvases_.push_back({c, canvases_.size()});
    });
    // `std::sort` may reorder equals, so visiting order breaks ties: sort orders 1, 0, 1 come out
    // as the second canvas, the first, then the third.
    std::sort(canvases_.begin(), canvases_.end(), [](const Sorted& a, const Sorted& b) {
        return a.canvas->sortOrder != b.canvas->sortOrder
                   ? a.canvas->sortOrder < b.canvas->sortOrder
                   : a.order < b.order;
    });
    for (const Sorted& s : canvases_) addObject(s.canvas->gameObject(), font);
}

void CanvasList::addNotice(std::string_view text, const FontAtlas& font) {
    // Canvas units, on the 1080 x 1920 layout: clear of the level and coin bars above.
    constexpr float kFontSize = 46.f;
    constexpr float kTopGap = 330.f;
    constexpr glm::vec2 kPadding{40.f, 22.f};
    constexpr glm::vec4 kStrip{0.72f, 0.11f, 0.11f, 1.f};
    // Font widths are in units of the font size. A text 10 units wide gives half = (230 + 40, 23 +
    // 22) = (270, 45); on a canvas 1920 high the centre is then at y = 960 - 330 - 45 = 585, which
    // puts the strip's top edge 330 under the canvas top.
    const glm::vec2 half = glm::vec2(font.width(text) * kFontSize, kFontSize) * 0.5f + kPadding;
    const glm::vec2 centre{0.f, platform::Canvas::size().y * 0.5f - kTopGap - half.y};
    const glm::mat4 toStrip =
        glm::translate(platform::Canvas::canvasToScreenMatrix(), glm::vec3(centre, 0.f));
    const glm::vec2 grow = half + glm::vec2(1.f);
    addQuad(toStrip, -grow, grow, -grow, grow, kStrip,
            {half.x, half.y, half.y, static_cast<float>(OverlayKind::Rounded)});
    const glm::mat4 toText = glm::scale(toStrip, glm::vec3(kFontSize, kFontSize, 1.f));
    glyphs_.clear();
    font.layout(text, TextAlign::Center, glyphs_);
    for (const GlyphQuad& q : glyphs_)
        addQuad(toText, q.min, q.max, q.uvMin, q.uvMax, glm::vec4(1.f),
                {0, 0, 0, static_cast<float>(OverlayKind::Glyph)});
}

// Checking `activeSelf` is enough here: `build` takes only canvases active in the hierarchy, and
// the walk never goes below an inactive object.
void CanvasList::addObject(const platform::GameObject& o, const FontAtlas& font) {
    if (!o.activeSelf()) return;
    const auto* rect = o.getComponent<platform::RectTransform>();
    const glm::mat4 toScreen =
        rect ? rect->localToScreenMatrix()
             : platform::uiCanvasToScreenMatrix(o) * platform::uiLocalToCanvasMatrix(o);
    // Without a rectangle the half size is zero: no image is drawn, and text hangs from the
    // object's origin.
    const glm::vec2 half = rect ? rect->size() * 0.5f : glm::vec2(0.f);

    const auto* image = o.getComponent<platform::Image>();
    if (image && image->isActiveAndEnabled() && rect && image->color.a > 0.f) {
        OverlayKind kind = OverlayKind::Rect;
        if (image->shape == platform::ImageShape::Circle) kind = OverlayKind::Ellipse;
        if (image->shape == platform::ImageShape::Rounded) kind = OverlayKind::Rounded;
        // A radius can't exceed the shorter half side: 30 on a 100 x 40 image becomes 20.
        const float radius = std::clamp(image->cornerRadius, 0.f, std::min(half.x, half.y));
        // One canvas unit of margin keeps the antialiased edge inside the quad.
        const glm::vec2 grow = half + glm::vec2(1.f);
        addQuad(toScreen, -grow, grow, -grow, grow, image->color,
                {half.x, half.y, radius, static_cast<float>(kind)});
        if (image->color.a >= kPanelAlpha && !image->effect) addPanel(toScreen, half);
    }

    const auto* text = o.getComponent<platform::Text>();
    if (text && text->isActiveAndEnabled() && !text->text.empty() && text->color.a > 0.f) {
        const TextAlign align = alignOf(text->alignment);
        // Moves the text origin to the edge that the alignment counts from: for a width of 200, x
        // is -100 for left, 100 for right and 0 for center.
        const float anchorX = align == TextAlign::Left    ? -half.x
                              : align == TextAlign::Right ? half.x
                                                          : 0.f;
        // Read from right to left: glyphs are scaled to the font size, moved to the anchor, then
        // taken to the screen. Scaling last would multiply the anchor offset by the font size too.
        const glm::mat4 toText =
            toScreen * glm::translate(glm::mat4(1.f), glm::vec3(anchorX, 0, 0)) *
            glm::scale(glm::mat4(1.f), glm::vec3(text->fontSize, text->fontSize, 1.f));
        glyphs_.clear();
        font.layout(text->text, align, glyphs_);
        for (const GlyphQuad& q : glyphs_)
            addQuad(toText, q.min, q.max, q.uvMin, q.uvMax, text->color,
                    {0, 0, 0, static_cast<float>(OverlayKind::Glyph)});
    }

    for (const auto& child : o.children()) addObject(*child, font);
}

// Keeps the upright screen box around the image, without the antialiasing margin. All four corners
// are needed because a rotated image can have its extremes at any of them: a 100 x 100 square
// turned by 45 degrees gives a box about 141 wide.
void CanvasList::addPanel(const glm::mat4& toScreen, glm::vec2 half) {
    ScreenBox box{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec2 corner :
         {-half, half, glm::vec2(-half.x, half.y), glm::vec2(half.x, -half.y)}) {
        const glm::vec2 s(toScreen * glm::vec4(corner, 0, 1));
        box.min = glm::min(box.min, s);
        box.max = glm::max(box.max, s);
    }
    panels_.push_back(box);
}

void CanvasList::addQuad(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max,
                         glm::vec2 localMin, glm::vec2 localMax, const glm::vec4& color,
                         const glm::vec4& shape) {
    // The same u and v pick both the position and the local coordinate, so the two stay matched
    // across the quad.
    const auto corner = [&](float u, float v) {
        const glm::vec2 p{min.x + (max.x - min.x) * u, min.y + (max.y - min.y) * v};
        const glm::vec4 s = toScreen * glm::vec4(p, 0, 1);
        const glm::vec2 l{localMin.x + (localMax.x - localMin.x) * u,
                          localMin.y + (localMax.y - localMin.y) * v};
        return OverlayVertex{glm::vec3(s.x, s.y, 0.f), l, color, shape};
    };
    const OverlayVertex a = corner(0, 0), b = corner(1, 0), c = corner(1, 1), d = corner(0, 1);
    // Two triangles share the diagonal from a to c, written out as six vertices because the list
    // has no indices.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

}  // namespace render
