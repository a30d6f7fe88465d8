/*
 * Turns a scene into OpenGL calls: the buffers and vertex layouts are made once in the
 * constructor, and each draw rebuilds the instance and vertex lists on the CPU, uploads them and
 * issues the passes. The canvases are built first but drawn last, because the labels need their
 * panels. Within the world the order is opaque shapes, shadows, blended shapes, labels, so that
 * shadows and blended shapes are tested against the depth the opaque ones wrote. The passes share
 * one GL state: each binds the program and buffers it needs and turns depth writes back on when it
 * is done.
 */
#include "render/Renderer.h"

#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Runtime.h"
#include "platform/ui/Camera.h"
#include "render/LabelLayout.h"
#include "render/PrimitiveMesh.h"
#include "render/Shaders.h"
#include "render/SurfacePatterns.h"

namespace render {
namespace {

// Light from above, a little from the front-left: tops bright, sides shaded apart.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(-0.35f, 1.f, -0.45f));
// The share of its colour a face keeps when turned away from the light: the shader computes 0.58 +
// 0.42 * diffuse, and diffuse is 0 there.
constexpr float kAmbient = 0.58f;
// Clear colour for a scene without a main camera, where only the canvases are drawn.
const glm::vec4 kNoCameraBackground{0.53f, 0.81f, 0.92f, 1.f};

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into it.
void* offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// Points attributes 3 to 8 at the instance that starts at `firstByte`. The calls write into the
// bound vertex array and record the buffer bound to GL_ARRAY_BUFFER, so the mesh's vertex array
// and instanceBuffer_ must both be bound before.
void pointInstanceAttributes(std::size_t firstByte) {
    const GLsizei stride = sizeof(MeshInstance);
    // An attribute holds at most four floats, so the matrix takes locations 3 to 6, one column
    // each, which the vertex shader joins again.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(
            3 + i, 4, GL_FLOAT, GL_FALSE, stride,
            offset(firstByte + offsetof(MeshInstance, model) + i * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          offset(firstByte + offsetof(MeshInstance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          offset(firstByte + offsetof(MeshInstance, surface)));
}

}  // namespace

// The shaders are built before the body runs, so if one throws, no buffer or vertex array has been
// created yet.
Renderer::Renderer()
    : meshShader_(shaders::kMeshVertex, shaders::kMeshFragment),
      shadowShader_(shaders::kShadowVertex, shaders::kShadowFragment),
      overlayShader_(shaders::kOverlayVertex, shaders::kOverlayFragment) {
    glGenBuffers(1, &instanceBuffer_);
    // The index is the primitive's enum value; drawInstances finds the mesh by the same cast.
    for (std::size_t p = 0; p < kPrimitiveCount; ++p) {
        const MeshData data = buildPrimitive(static_cast<platform::Primitive>(p));
        Mesh& m = meshes_[p];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.indices);
        // The element buffer binding is stored in the vertex array, so this has to happen while
        // m.vao is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(std::uint16_t),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              offset(offsetof(MeshVertex, uv)));
        // Each attribute remembers the buffer bound when its pointer was set: 0 to 2 keep the
        // mesh's own vertices, while 3 to 8 read the instance buffer that all meshes share.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (GLuint a = 3; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            // Divisor 1 advances the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(a, 1);
        }
        pointInstanceAttributes(0);
    }

    // Two triangles over the square from -1 to 1; the shadow shader scales them by the radius and
    // fades by the distance from the centre.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &shadowVao_);
    glBindVertexArray(shadowVao_);
    glGenBuffers(1, &shadowCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &shadowInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
    glEnableVertexAttribArray(1);
    // The whole instance is read as one vec4: x, z, radius and darkness, in the shader's order.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance), nullptr);
    glVertexAttribDivisor(1, 1);

    glGenVertexArrays(1, &overlayVao_);
    glBindVertexArray(overlayVao_);
    glGenBuffers(1, &overlayBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    const GLsizei stride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    // Three floats feed a vec4 in the shader; GL fills the missing w with 1, which makes it a
    // position the matrix can translate.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          offset(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(OverlayVertex, local)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(OverlayVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(OverlayVertex, shape)));
    // Unbound so that later calls cannot change the overlay's vertex array by accident.
    glBindVertexArray(0);
    makePatterns();
}

// Allocates every layer of the texture array at once, then fills the layers one by one from
// buildPattern.
void Renderer::makePatterns() {
    glGenTextures(1, &patternTexture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, patternTexture_);
    // Rows of one-byte texels are tightly packed; the default alignment of 4 would expect padding
    // wherever a row's length is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, kPatternPixels, kPatternPixels, kPatternCount, 0,
                 GL_RED, GL_UNSIGNED_BYTE, nullptr);
    for (std::size_t t = 0; t < platform::kProceduralTextureNames.size(); ++t) {
        const auto texture = platform::kProceduralTextureNames[t].first;
        const int layer = patternLayer(texture);
        // Textures without an image of their own have no layer.
        if (layer < 0) continue;
        const std::vector<std::uint8_t> texels = buildPattern(texture);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kPatternPixels, kPatternPixels, 1,
                        GL_RED, GL_UNSIGNED_BYTE, texels.data());
    }
    // The smaller levels are computed from level 0, so this must follow the uploads.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The shader's pattern coordinates grow with the size of the shape and run past 1, so the
    // image has to repeat.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Uploads the atlas at once but also keeps the pointer, as laying out text reads the font in every
// frame. A second call reuses the texture name and replaces its image.
void Renderer::useFont(const FontAtlas& font) {
    font_ = &font;
    if (!fontTexture_) glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps filtering at the atlas border from mixing in texels of the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Needs the context still current. Deleting the name 0 does nothing, so a renderer that never got
// a font can be destroyed too.
Renderer::~Renderer() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &shadowVao_);
    glDeleteBuffers(1, &shadowCorners_);
    glDeleteBuffers(1, &shadowInstances_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayBuffer_);
    glDeleteTextures(1, &fontTexture_);
    glDeleteTextures(1, &patternTexture_);
}

void Renderer::draw(const platform::Runtime& rt, int pixelWidth, int pixelHeight) {
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixelWidth, pixelHeight);
    // glClear obeys the write masks: with depth writes off, the old depth would stay.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    const platform::Camera* camera = platform::Camera::main();
    const glm::vec4 bg = camera ? camera->background : kNoCameraBackground;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Keep the framebuffer's alpha at 1 through blending, so pictures read back opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    // The display first: the world's labels keep out from under its panels.
    canvasList_.build(rt.scene, *font_);
    if (camera) {
        const platform::Transform& t = camera->transform();
        drawList_.build(rt.scene, rt.time.time, t.position(), t.forward());
        // Labels are laid out in the game's screen size and not in framebuffer pixels.
        drawWorld(camera->viewProjectionMatrix(),
                  {static_cast<float>(rt.screen.width), static_cast<float>(rt.screen.height)});
    }

    // Added after the labels were laid out, so they do not make way for it, but before the canvas
    // vertices are uploaded.
    if (rt.prefs().savingFails()) canvasList_.addNotice(kNotSavedNotice, *font_);
    // Maps x from 0..width and y from 0..height to -1..1, with y pointing up; on a screen 800
    // wide, x = 400 lands on 0. The viewport then stretches this to the framebuffer, whatever its
    // size.
    const glm::mat4 screenToClip = glm::ortho(0.f, static_cast<float>(rt.screen.width), 0.f,
                                              static_cast<float>(rt.screen.height));
    // Without the depth test the canvases cover the world, and each other in the order of their
    // vertices.
    glDisable(GL_DEPTH_TEST);
    drawOverlay(canvasList_.vertices(), screenToClip);
    glBindVertexArray(0);
}

// Expects drawList_ and canvasList_ to be built for this frame. Leaves the depth test on, which
// draw turns off for the canvases.
void Renderer::drawWorld(const glm::mat4& viewProjection, glm::vec2 screen) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // thin planes and mirrored scales show from both sides
    // The blended pass below does not turn blending off itself, so it may still be on from the
    // last frame.
    glDisable(GL_BLEND);

    meshShader_.use();
    glUniformMatrix4fv(meshShader_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(meshShader_.uniform("uLightDirection"), 1, glm::value_ptr(kLightDirection));
    glUniform1f(meshShader_.uniform("uAmbient"), kAmbient);
    glUniform1f(meshShader_.uniform("uPatternWorldSize"), kPatternWorldSize);
    // The patterns stay on texture unit 1, leaving unit 0 to the font.
    glUniform1i(meshShader_.uniform("uPatterns"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, patternTexture_);
    // Back to unit 0, so that later texture binds do not replace the patterns.
    glActiveTexture(GL_TEXTURE0);

    // One upload for every shape of the frame: the opaque batches, then the blended ones.
    std::vector<MeshInstance>& all = scratchInstances_;
    // Clearing keeps the capacity, so a frame no larger than earlier ones needs no new memory
    // here.
    all.clear();
    for (const auto& batch : drawList_.opaque) all.insert(all.end(), batch.begin(), batch.end());
    for (const auto& b : drawList_.blended) all.push_back(b.instance);
    stats_.shapes = static_cast<int>(all.size());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, all.size() * sizeof(MeshInstance), all.data(), GL_STREAM_DRAW);

    // Index of the current batch's first instance in the upload. Batches of 3, 0 and 5 start at 0,
    // 3 and 3, and the 8 left after the loop is where the blended instances begin.
    std::size_t first = 0;
    for (std::size_t p = 0; p < kPrimitiveCount; ++p) {
        const auto count = drawList_.opaque[p].size();
        if (count) drawInstances(static_cast<platform::Primitive>(p), first, count);
        first += count;
    }

    drawShadows(viewProjection);

    if (!drawList_.blended.empty()) {
        // drawShadows may have changed the program, the array buffer and blending, so all three
        // are set again.
        meshShader_.use();
        glEnable(GL_BLEND);
        // Blended shapes are hidden by nearer opaque ones but must not hide each other through the
        // depth buffer.
        glDepthMask(GL_FALSE);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Back to front, in runs of one primitive.
        std::size_t run = 0;
        const auto& b = drawList_.blended;
        // Runs one step past the end to flush the last run. For primitives A, A, B it draws two
        // instances at i = 2 and the last one at i = 3. Merging only neighbours keeps the drawing
        // order.
        for (std::size_t i = 1; i <= b.size(); ++i) {
            if (i < b.size() && b[i].primitive == b[run].primitive) continue;
            drawInstances(b[run].primitive, first + run, i - run);
            run = i;
        }
        glDepthMask(GL_TRUE);
    }

    drawLabels(viewProjection, screen);
}

// Expects instanceBuffer_ bound to GL_ARRAY_BUFFER and already filled, as the attribute pointers
// take whatever buffer is bound.
void Renderer::drawInstances(platform::Primitive primitive, std::size_t firstInstance,
                             std::size_t count) {
    const Mesh& m = meshes_[static_cast<std::size_t>(primitive)];
    glBindVertexArray(m.vao);
    // ES 3.0 has no base instance: point the per-instance attributes at the batch instead.
    pointInstanceAttributes(firstInstance * sizeof(MeshInstance));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats_.drawCalls;
}

// Draws all shadows in one instanced call, and turns blending off and depth writes on again
// afterwards.
void Renderer::drawShadows(const glm::mat4& viewProjection) {
    if (drawList_.shadows.empty()) return;
    shadowShader_.use();
    glUniformMatrix4fv(shadowShader_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
    glBufferData(GL_ARRAY_BUFFER, drawList_.shadows.size() * sizeof(ShadowInstance),
                 drawList_.shadows.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the shadows towards the viewer in depth, so they win against the floor
    // just beneath them instead of flickering.
    glPolygonOffset(-1.f, -4.f);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(drawList_.shadows.size()));
    ++stats_.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Builds quads for the plates and glyphs of all labels and draws them in two calls, painted ones
// first. Runs and boxes are read by the label's index in drawList_.labels.
void Renderer::drawLabels(const glm::mat4& viewProjection, glm::vec2 screen) {
    if (drawList_.labels.empty()) return;
    labelLayout_.build(drawList_.labels, *font_, viewProjection, screen, canvasList_.panels());

    labelVertices_.clear();
    floatingVertices_.clear();
    const glm::vec4 glyph{0, 0, 0, static_cast<float>(OverlayKind::Glyph)};
    const auto& runs = labelLayout_.runs();
    const auto& glyphs = labelLayout_.glyphs();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const LabelItem& label = drawList_.labels[i];
        std::vector<OverlayVertex>& out = label.floats ? floatingVertices_ : labelVertices_;
        const float fade = labelLayout_.boxes()[i].fade;
        // The plate goes in before its glyphs: triangles of one call blend in order, so the text
        // ends up on top.
        if (label.backing.a > 0.f) {
            const LabelLayout::Run& r = runs[i];
            const glm::vec2 centre = (r.min + r.max) * 0.5f, half = (r.max - r.min) * 0.5f;
            // The corner radius is half the height, which rounds the ends fully: a run of 40 by 10
            // gives a half size of 20 by 5 and a radius of 5.
            const glm::vec4 shape{half, half.y, static_cast<float>(OverlayKind::Rounded)};
            glm::vec4 plate = label.backing;
            plate.a *= fade;
            // The local coordinates are measured from the plate's centre, as the fragment shader
            // works out the distance to the edge from there.
            const auto corner = [&](float x, float y) {
                return OverlayVertex{
                    labelLayout_.place(i, centre + glm::vec2(x, y)), {x, y}, plate, shape};
            };
            const auto a = corner(-half.x, -half.y), b = corner(half.x, -half.y),
                       c = corner(half.x, half.y), d = corner(-half.x, half.y);
            out.insert(out.end(), {a, b, c, a, c, d});
        }
        glm::vec4 color = label.color;
        color.a *= fade;
        for (std::size_t g = runs[i].first; g < runs[i].first + runs[i].count; ++g) {
            const GlyphQuad& q = glyphs[g];
            // For glyphs the local coordinates are the place in the font atlas.
            const auto corner = [&](float x, float y, float u, float v) {
                return OverlayVertex{labelLayout_.place(i, {x, y}), {u, v}, color, glyph};
            };
            const auto a = corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
            const auto b = corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
            const auto c = corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
            const auto d = corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
    // Painted labels are tested against the world's depth but write none, so a plate cannot block
    // the text on it.
    glDepthMask(GL_FALSE);
    drawOverlay(labelVertices_, viewProjection);
    // Floating labels are the world's own display: over whatever stands in front of them.
    glDisable(GL_DEPTH_TEST);
    drawOverlay(floatingVertices_, viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Draws world labels and canvases alike; only the matrix differs. The depth test and depth writes
// are left to the caller, blending is off on return, and an empty list changes no state.
void Renderer::drawOverlay(const std::vector<OverlayVertex>& vertices, const glm::mat4& transform) {
    if (vertices.empty()) return;
    overlayShader_.use();
    glUniformMatrix4fv(overlayShader_.uniform("uTransform"), 1, GL_FALSE,
                       glm::value_ptr(transform));
    glUniform1i(overlayShader_.uniform("uFont"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(OverlayVertex), vertices.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats_.drawCalls;
    glDisable(GL_BLEND);
}

}  // namespace render
