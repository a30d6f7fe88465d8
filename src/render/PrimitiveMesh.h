#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render_data/MeshRenderer.h"

namespace render {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles
};

// The geometry of a built-in shape, inside the unit cube centred on the origin (see
// platform::Primitive). Normals point outwards; v runs up the side of round shapes and along
// +z on flat faces, which is the axis the stripes pattern bands.
MeshData buildPrimitive(platform::Primitive primitive);

}  // namespace render
