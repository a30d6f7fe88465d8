/*
 * Builds boxes and spheres in world space and works out how far they sink into each other.
 * separation picks a routine by the two kinds, and its push moves the first shape while the second
 * stays put. overlaps gives only yes or no: box pairs take a cheaper test of their own, other
 * pairs ask separation for a push. No state is kept between calls.
 */
#include "platform/physics/Shape.h"

#include <cmath>

namespace platform {
namespace {

// Used both as the shortest usable cross product in boxBox and as slack on the edge axes in
// boxesOverlap.
constexpr float kParallel = 1e-6f;

// Box a's projected radius, box b's and the distance of their centres along `axis` (unit).
float boxOverlapAlong(const WorldShape& a, const WorldShape& b, const glm::vec3& axis,
                      const glm::vec3& d) {
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
        ra += a.half[i] * std::abs(glm::dot(a.axes[i], axis));
        rb += b.half[i] * std::abs(glm::dot(b.axes[i], axis));
    }
    return ra + rb - std::abs(glm::dot(d, axis));
}

// Separating-axis test over the 15 candidate axes; the axis of least overlap gives the push.
glm::vec3 boxBox(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 d = a.center - b.center;
    float best = INFINITY;
    glm::vec3 bestAxis{0.f};
    auto tryAxis = [&](glm::vec3 axis) {
        const float len = glm::length(axis);
        // For unit axes this length is the sine of the angle between the edges, so dividing by it
        // near zero would give a meaningless direction.
        if (len < kParallel) return true;  // parallel edges: covered by the face axes
        axis /= len;
        const float depth = boxOverlapAlong(a, b, axis, d);
        if (depth <= 0) return false;
        // Strictly less, so on a tie the axis tried first stays, and face axes come before edge
        // pairs.
        if (depth < best) {
            best = depth;
            // d runs from b to a, so the sign is chosen to push a away from b. With half extents
            // 0.5 and a at x = -0.8 from b, the depth is 0.5 + 0.5 - 0.8 = 0.2 and the push is
            // (-0.2, 0, 0).
            bestAxis = glm::dot(d, axis) < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!tryAxis(a.axes[i]) || !tryAxis(b.axes[i])) return glm::vec3(0.f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!tryAxis(glm::cross(a.axes[i], b.axes[j]))) return glm::vec3(0.f);
    return bestAxis * best;
}

// Push of sphere `s` out of box `b`.
glm::vec3 sphereBox(const WorldShape& s, const WorldShape& b) {
    const glm::vec3 rel = s.center - b.center;
    const glm::vec3 local{glm::dot(rel, b.axes[0]), glm::dot(rel, b.axes[1]),
                          glm::dot(rel, b.axes[2])};
    // In the box's frame the nearest point is a plain clamp per axis; a centre inside or on the
    // surface clamps to itself and leaves out at zero.
    const glm::vec3 closest = glm::clamp(local, -b.half, b.half);
    const glm::vec3 out = local - closest;
    const float dist2 = glm::dot(out, out);
    if (dist2 > 0) {
        if (dist2 >= s.radius * s.radius) return glm::vec3(0.f);
        const float dist = std::sqrt(dist2);
        // out is in box coordinates; multiplying by the axes turns it back to world space.
        return (b.axes * (out / dist)) * (s.radius - dist);
    }
    // The centre is inside the box: leave through the nearest face.
    int face = 0;
    float nearest = INFINITY;
    for (int i = 0; i < 3; ++i) {
        const float toFace = b.half[i] - std::abs(local[i]);
        if (toFace < nearest) {
            nearest = toFace;
            face = i;
        }
    }
    const float sign = local[face] < 0 ? -1.f : 1.f;
    // The centre must reach the face and then go one radius further. With half extent 1, local x
    // 0.7 and radius 0.5, the move is 0.3 + 0.5 = 0.8, which leaves the centre at 1.5.
    return b.axes[face] * (sign * (nearest + s.radius));
}

glm::vec3 sphereSphere(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 d = a.center - b.center;
    const float reach = a.radius + b.radius;
    const float dist2 = glm::dot(d, d);
    if (dist2 >= reach * reach) return glm::vec3(0.f);
    // Shared centres give no direction and would divide by zero below, so +x is picked.
    if (dist2 == 0) return glm::vec3(reach, 0, 0);
    const float dist = std::sqrt(dist2);
    return d * ((reach - dist) / dist);
}

}  // namespace

WorldShape WorldShape::box(const glm::vec3& center, const glm::quat& rotation,
                           const glm::vec3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = glm::mat3_cast(rotation);
    // A negative extent, as from a mirrored scale, would shrink the projected radii and break the
    // clamp range.
    s.half = glm::abs(halfExtents);
    return s;
}

WorldShape WorldShape::sphere(const glm::vec3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

Bounds WorldShape::bounds() const {
    glm::vec3 extent{radius};
    if (kind == Kind::Box)
        for (int i = 0; i < 3; ++i)
            extent[i] = std::abs(axes[0][i]) * half[0] + std::abs(axes[1][i]) * half[1] +
                        std::abs(axes[2][i]) * half[2];
    return Bounds{center - extent, center + extent};
}

glm::vec3 separation(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return boxBox(a, b);
    if (a.kind == K::Sphere && b.kind == K::Box) return sphereBox(a, b);
    // sphereBox moves the sphere, so the result is negated to move the box instead.
    if (a.kind == K::Box && b.kind == K::Sphere) return -sphereBox(b, a);
    return sphereSphere(a, b);
}

namespace {

// The separating-axis test without the depth: axes stay unnormalised, so no square roots.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
    glm::mat3 r, absR;  // b's axes in a's frame
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[j][i] = glm::dot(a.axes[i], b.axes[j]);
            absR[j][i] = std::abs(r[j][i]);
        }
    const glm::vec3 dw = b.center - a.center;
    const glm::vec3 t{glm::dot(dw, a.axes[0]), glm::dot(dw, a.axes[1]), glm::dot(dw, a.axes[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = b.half[0] * absR[0][i] + b.half[1] * absR[1][i] + b.half[2] * absR[2][i];
        // Reaching exactly the sum counts as apart, so touching boxes do not overlap.
        if (std::abs(t[i]) >= a.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * absR[j][0] + a.half[1] * absR[j][1] + a.half[2] * absR[j][2];
        const float tj = t[0] * r[j][0] + t[1] * r[j][1] + t[2] * r[j][2];
        if (std::abs(tj) >= ra + b.half[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross of a's axis i and b's axis j is perpendicular to both, so only the other
            // two extents of each box add to its radius.
            const float ra = a.half[i1] * absR[j][i2] + a.half[i2] * absR[j][i1];
            const float rb = b.half[j1] * absR[j2][i] + b.half[j2] * absR[j1][i];
            const float tl = t[i2] * r[j][i1] - t[i1] * r[j][i2];
            // Near-parallel edges give a near-zero axis that would seem to separate anything.
            if (std::abs(tl) >= ra + rb + kParallel) return false;
        }
    }
    return true;
}

}  // namespace

bool overlaps(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return boxesOverlap(a, b);
    const glm::vec3 push = separation(a, b);
    return push.x != 0 || push.y != 0 || push.z != 0;
}

}  // namespace platform
