#pragma once

#include <array>
#include <memory>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "render/CanvasList.h"
#include "render/DrawList.h"
#include "render/DrawStats.h"
#include "render/FontAtlas.h"
#include "render/LabelLayout.h"
#include "render/Shader.h"

namespace platform {
class Runtime;
}

namespace render {

// Shown over the game while the preference store cannot save: the player's progress since
// then would be lost at the end of the run.
inline constexpr const char* kNotSavedNotice = "Progress is not being saved";

// Draws a runtime's scene with OpenGL ES 3.0 into the current framebuffer: the shapes
// instanced by primitive, blob shadows, world labels, then every canvas on top, and the notice
// above while saving fails. Reads the scene and never writes to it. Needs a current context.
class Renderer {
  public:
    // Compiles the shaders; the font comes later (useFont), as it may still be baking.
    Renderer();
    // Takes the font for every text drawn from now on; it must outlive the renderer. Needed
    // before the first draw.
    void useFont(const FontAtlas& font);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // `pixelWidth` x `pixelHeight` is the framebuffer; rt.screen the size the game sees.
    void draw(const platform::Runtime& rt, int pixelWidth, int pixelHeight);
    const DrawStats& lastFrame() const { return stats_; }

  private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    void makePatterns();
    // `screen`: its size in pixels.
    void drawWorld(const glm::mat4& viewProjection, glm::vec2 screen);
    void drawInstances(platform::Primitive primitive, std::size_t firstInstance, std::size_t count);
    void drawShadows(const glm::mat4& viewProjection);
    void drawLabels(const glm::mat4& viewProjection, glm::vec2 screen);
    void drawOverlay(const std::vector<OverlayVertex>& vertices, const glm::mat4& transform);

    const FontAtlas* font_ = nullptr;
    Shader meshShader_;
    Shader shadowShader_;
    Shader overlayShader_;
    std::array<Mesh, kPrimitiveCount> meshes_{};
    GLuint instanceBuffer_ = 0;
    GLuint shadowVao_ = 0, shadowCorners_ = 0, shadowInstances_ = 0;
    GLuint overlayVao_ = 0, overlayBuffer_ = 0;
    GLuint fontTexture_ = 0;
    GLuint patternTexture_ = 0;
    DrawList drawList_;
    CanvasList canvasList_;
    std::vector<MeshInstance> scratchInstances_;
    std::vector<OverlayVertex> labelVertices_;     // painted on things: behind what is nearer
    std::vector<OverlayVertex> floatingVertices_;  // over everything in the world
    LabelLayout labelLayout_;
    DrawStats stats_;
};

}  // namespace render
