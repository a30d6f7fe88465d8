#pragma once

#include <array>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "platform/registry/ComponentRegistry.h"
#include "platform/render_data/NamedEnumCodec.h"

namespace platform {

// Built-in shapes. Each fits the unit cube centred on the object's origin before the
// object's scale: cube 1 x 1 x 1; sphere of diameter 1; cylinder, cone (apex up) and capsule of
// diameter 1 and height 1 along local y; plane 1 x 1 in local x-z at y = 0, facing +y.
enum class Primitive { Cube, Sphere, Cylinder, Cone, Capsule, Plane };

// Procedural surface patterns. Stripes: bands across the texture's v axis, 8 per unit of v,
// alternating the colour and the colour darkened to 70 %; `textureOffset` shifts u and v.
// The others are repeating images made by the renderer, laid on each face at a fixed size in
// world units whatever the object's scale: floor tiles, wooden planks, grass, woven fabric,
// bricks, cobblestones and sand. They shade the colour, never replace it.
enum class ProceduralTexture { None, Stripes, Tiles, Planks, Grass, Fabric, Bricks, Cobbles, Sand };

inline constexpr std::array<std::pair<Primitive, std::string_view>, 6> kPrimitiveNames{{
    {Primitive::Cube, "cube"},
    {Primitive::Sphere, "sphere"},
    {Primitive::Cylinder, "cylinder"},
    {Primitive::Cone, "cone"},
    {Primitive::Capsule, "capsule"},
    {Primitive::Plane, "plane"},
}};
inline constexpr std::array<std::pair<ProceduralTexture, std::string_view>, 9>
    kProceduralTextureNames{{
        {ProceduralTexture::None, "none"},
        {ProceduralTexture::Stripes, "stripes"},
        {ProceduralTexture::Tiles, "tiles"},
        {ProceduralTexture::Planks, "planks"},
        {ProceduralTexture::Grass, "grass"},
        {ProceduralTexture::Fabric, "fabric"},
        {ProceduralTexture::Bricks, "bricks"},
        {ProceduralTexture::Cobbles, "cobbles"},
        {ProceduralTexture::Sand, "sand"},
    }};

template <>
struct FieldCodec<Primitive> : NamedEnumCodec<Primitive, kPrimitiveNames> {};
template <>
struct FieldCodec<ProceduralTexture> : NamedEnumCodec<ProceduralTexture, kProceduralTextureNames> {
};

// A shape drawn at its object's world pose. Drawn while the component is active and enabled.
// Scene file: {"type": "MeshRenderer", "primitive": "sphere", "color": [1, 0.2, 0.1, 1]}
//
// | field           | type   | default      | meaning                                        |
// |-----------------|--------|--------------|------------------------------------------------|
// | `primitive`     | name   | "cube"       | cube, sphere, cylinder, cone, capsule, plane   |
// | `color`         | vec4   | [1, 1, 1, 1] | RGBA, 0..1; alpha < 1 is drawn blended         |
// | `texture`       | name   | "none"       | none, stripes, tiles, planks, grass, fabric,   |
// |                 |        |              | bricks, cobbles, sand                          |
// | `textureOffset` | vec2   | [0, 0]       | uv shift; the game scrolls it every frame      |
// | `castShadow`    | bool   | false        | a soft round blob on the ground (y = 0) below  |
class MeshRenderer : public Component {
  public:
    Primitive primitive = Primitive::Cube;
    glm::vec4 color{1.f};
    ProceduralTexture texture = ProceduralTexture::None;
    glm::vec2 textureOffset{0.f};
    bool castShadow = false;

    static void describe(Fields<MeshRenderer>& f) {
        f.field("primitive", &MeshRenderer::primitive)
            .field("color", &MeshRenderer::color)
            .field("texture", &MeshRenderer::texture)
            .field("textureOffset", &MeshRenderer::textureOffset)
            .field("castShadow", &MeshRenderer::castShadow);
    }
};

}  // namespace platform
