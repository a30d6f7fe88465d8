/*
 * Builds the vertices and triangle indices of the built-in shapes on the CPU. Flat faces are made
 * of quads; round shapes come from turning a side profile about the y axis, with discs closing the
 * flat ends. The helpers append to one mesh and offset their indices by the vertices already
 * there, so a shape can be put together from several parts. Indices are 16 bits wide, so a single
 * mesh must stay within 65536 vertices.
 */
#include "render/PrimitiveMesh.h"

#include <cmath>

namespace render {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;

// Spans the quad from `origin` along the edges du and dv, with u following du and v following dv.
// The normal has to be passed in: on the faces built here du cross dv points the opposite way.
void addQuad(MeshData& m, glm::vec3 origin, glm::vec3 du, glm::vec3 dv, glm::vec3 normal) {
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    m.vertices.push_back({origin, normal, {0, 0}});
    m.vertices.push_back({origin + du, normal, {1, 0}});
    m.vertices.push_back({origin + du + dv, normal, {1, 1}});
    m.vertices.push_back({origin + dv, normal, {0, 1}});
    for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// Each face has its own four vertices, 24 in all, because a corner shared by three faces would
// need three normals.
MeshData cube() {
    MeshData m;
    const float h = 0.5f;
    addQuad(m, {-h, h, -h}, {2 * h, 0, 0}, {0, 0, 2 * h}, {0, 1, 0});    // top
    addQuad(m, {-h, -h, h}, {2 * h, 0, 0}, {0, 0, -2 * h}, {0, -1, 0});  // bottom
    addQuad(m, {-h, -h, -h}, {2 * h, 0, 0}, {0, 2 * h, 0}, {0, 0, -1});  // front (-z)
    addQuad(m, {h, -h, h}, {-2 * h, 0, 0}, {0, 2 * h, 0}, {0, 0, 1});    // back
    addQuad(m, {-h, -h, h}, {0, 0, -2 * h}, {0, 2 * h, 0}, {-1, 0, 0});  // left
    addQuad(m, {h, -h, -h}, {0, 0, 2 * h}, {0, 2 * h, 0}, {1, 0, 0});    // right
    return m;
}

MeshData plane() {
    MeshData m;
    addQuad(m, {-0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    return m;
}

// A surface of revolution about y through the (radius, y) profile points, with the normals
// given per profile point.
void addLathe(MeshData& m, const std::vector<glm::vec2>& profile,
              const std::vector<glm::vec2>& normals) {
    // Profile and normals must be equally long, and no normal may be zero, as each one is
    // normalized.
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // The <= repeats the first column at the end, 25 vertices per ring, so that u can reach 1
        // at the seam instead of jumping back to 0 within the last segment.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2 * kPi * s / kSegments;
            const float c = std::cos(a), sn = std::sin(a);
            const glm::vec3 p{profile[r].x * c, profile[r].y, profile[r].x * sn};
            const glm::vec3 n =
                glm::normalize(glm::vec3{normals[r].x * c, normals[r].y, normals[r].x * sn});
            m.vertices.push_back({p, n, {float(s) / kSegments, profile[r].y + 0.5f}});
        }
    }
    const int stride = kSegments + 1;
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // The four corners of one patch: a and b on this ring, c and d above them on the next.
            // With base 0, r = 1 and s = 2 they are 27, 28, 52 and 53. At a cone's tip c and d
            // coincide, so the second triangle has no area.
            const int a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            for (int i : {a, c, b, b, c, d}) m.indices.push_back(static_cast<std::uint16_t>(i));
        }
}

// `up` changes only the normal, not the order of the corners; the renderer draws with face culling
// off, so both caps show.
void addDisc(MeshData& m, float y, float radius, bool up) {
    const auto centre = static_cast<std::uint16_t>(m.vertices.size());
    const glm::vec3 n{0, up ? 1.f : -1.f, 0};
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2 * kPi * s / kSegments;
        const float c = std::cos(a), sn = std::sin(a);
        m.vertices.push_back(
            {{radius * c, y, radius * sn}, n, {0.5f + c * 0.5f, 0.5f + sn * 0.5f}});
    }
    for (int s = 0; s < kSegments; ++s) {
        const int a = centre + 1 + s;
        for (int i : {int(centre), a, a + 1}) m.indices.push_back(static_cast<std::uint16_t>(i));
    }
}

// Half-sphere rings from the equator (t = 0) to the pole (t = 1), squashed to `height`.
void capProfile(std::vector<glm::vec2>& p, std::vector<glm::vec2>& n, float yEquator, float height,
                bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        const float t = float(i) / rings;
        const float a = t * kPi / 2;
        const float r = 0.5f * std::cos(a);
        const float dy = height * std::sin(a);
        // At the pole the rounded cosine can come out slightly below 0, which would put the ring
        // on the far side of the axis.
        p.push_back({std::max(r, 0.f), top ? yEquator + dy : yEquator - dy});
        // Normal of the squashed ellipse: scale the sphere normal by the inverse axes.
        n.push_back(
            glm::normalize(glm::vec2{std::cos(a) / 0.5f, (top ? 1 : -1) * std::sin(a) / height}));
    }
}

MeshData sphere() {
    MeshData m;
    std::vector<glm::vec2> p, n;
    const int rings = 16;
    for (int i = 0; i <= rings; ++i) {
        const float a = -kPi / 2 + kPi * i / rings;
        p.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
        n.push_back({std::cos(a), std::sin(a)});
    }
    addLathe(m, p, n);
    return m;
}

MeshData cylinder() {
    MeshData m;
    // The side and the caps keep separate vertices along the rim, so the edge is shaded sharp.
    addLathe(m, {{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1, 0}, {1, 0}});
    addDisc(m, 0.5f, 0.5f, true);
    addDisc(m, -0.5f, 0.5f, false);
    return m;
}

MeshData cone() {
    MeshData m;
    // The side's normal leans up by the slope (radius 0.5 over height 1).
    const glm::vec2 n = glm::normalize(glm::vec2{1.f, 0.5f});
    addLathe(m, {{0.5f, -0.5f}, {0.f, 0.5f}}, {n, n});
    addDisc(m, -0.5f, 0.5f, false);
    return m;
}

MeshData capsule() {
    MeshData m;
    std::vector<glm::vec2> p, n;
    std::vector<glm::vec2> lowerP, lowerN;
    capProfile(lowerP, lowerN, -0.25f, 0.25f, false, 6);
    // capProfile runs from equator to pole, so the lower cap is added backwards to make the whole
    // profile climb from -0.5 to 0.5. The straight side needs no points of its own: it is the band
    // between the two equator rings at -0.25 and 0.25.
    for (int i = static_cast<int>(lowerP.size()) - 1; i >= 0; --i) {
        p.push_back(lowerP[i]);
        n.push_back(lowerN[i]);
    }
    capProfile(p, n, 0.25f, 0.25f, true, 6);
    addLathe(m, p, n);
    return m;
}

}  // namespace

MeshData buildPrimitive(platform::Primitive primitive) {
    switch (primitive) {
        case platform::Primitive::Cube:
            return cube();
        case platform::Primitive::Sphere:
            return sphere();
        case platform::Primitive::Cylinder:
            return cylinder();
        case platform::Primitive::Cone:
            return cone();
        case platform::Primitive::Capsule:
            return capsule();
        case platform::Primitive::Plane:
            return plane();
    }
    // Reached only by a value outside the enum; it gets a cube rather than an empty mesh.
    return cube();
}

}  // namespace render
