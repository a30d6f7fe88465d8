#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "render/FontAtlas.h"
#include "render/LabelSpacing.h"

namespace platform {
class Canvas;
class Scene;
class GameObject;
}  // namespace platform

namespace render {

// One corner of an overlay quad: a filled shape or a glyph, in screen pixels (origin
// bottom-left). The shader cuts the shape from `local` (canvas units from the rectangle's
// centre; the atlas uv for glyphs) and `shape`.
struct OverlayVertex {
    glm::vec3 position;  // z = 0 on the canvas; world position for labels
    glm::vec2 local;
    glm::vec4 color;
    glm::vec4 shape;  // half width, half height, corner radius, kind (OverlayKind)
};

enum class OverlayKind { Rect = 0, Ellipse = 1, Rounded = 2, Glyph = 3 };

// Every canvas's images and texts as triangles, in draw order: canvases by sort order then
// tree order, widgets in tree order, an object's image under its text. Only reads the scene.
class CanvasList {
  public:
    void build(const platform::Scene& scene, const FontAtlas& font);
    // A notice over everything the game draws: white text on a red strip across the screen,
    // just under the top bar. For what the player must know, whatever the game shows.
    void addNotice(std::string_view text, const FontAtlas& font);
    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    // Where the images that hide what lies under them (alpha from kPanelAlpha, effects aside)
    // stand on the screen, from the last build: world labels keep out of them.
    const std::vector<ScreenBox>& panels() const { return panels_; }
    static constexpr float kPanelAlpha = 0.3f;

  private:
    struct Sorted {
        const platform::Canvas* canvas;
        std::size_t order;  // tree order, among canvases of one sort order
    };
    void addObject(const platform::GameObject& o, const FontAtlas& font);
    void addPanel(const glm::mat4& toScreen, glm::vec2 half);
    void addQuad(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, glm::vec2 localMin,
                 glm::vec2 localMax, const glm::vec4& color, const glm::vec4& shape);
    std::vector<OverlayVertex> vertices_;
    std::vector<ScreenBox> panels_;
    // Kept from frame to frame, so a frame makes no heap allocation once they have grown.
    std::vector<Sorted> canvases_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace render
