#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kParallel = 1e-6f;
// How near world up a box axis must be for the box to count as upright against a cylinder.
constexpr float kUpright = 1e-4f;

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

// A cylinder's way out of something that spans heights `below` to `above` where it meets it:
// sideways by `side`, or up onto it / down under it when that is shorter and no more than a
// step. Characters have no gravity, so a taller lift (a table built where the player stands)
// would leave them walking on air for good, and a deeper drop would sink them into the floor.
glm::vec3 shortestOut(const WorldShape& c, glm::vec3 side, float below, float above) {
    constexpr float kStepHeight = 0.35f;
    side.y = 0;
    const float up = above - (c.center.y - c.halfHeight);
    const float down = (c.center.y + c.halfHeight) - below;
    const float lift = up < down ? up : -down;
    if (std::abs(lift) <= kStepHeight && std::abs(lift) < glm::length(side)) return {0, lift, 0};
    return side;
}

// Two discs in plan: the push of the first out of the second, or zero when they are apart.
glm::vec3 discOut(const glm::vec3& a, const glm::vec3& b, float reach) {
    const glm::vec2 plan{a.x - b.x, a.z - b.z};
    const float dist2 = glm::dot(plan, plan);
    if (dist2 >= reach * reach) return glm::vec3(0.f);
    if (dist2 == 0) return {reach, 0, 0};
    const float dist = std::sqrt(dist2);
    const glm::vec2 out = plan * ((reach - dist) / dist);
    return {out.x, 0, out.y};
}

glm::vec3 cylinderBox(const WorldShape& c, const WorldShape& b) {
    int upright = -1;  // the box axis along world y, if one is
    for (int i = 0; i < 3; ++i)
        if (std::abs(b.axes[i].y) > 1 - kUpright) upright = i;
    if (upright < 0)
        return boxBox(WorldShape::box(c.center, glm::quat(1.f, 0.f, 0.f, 0.f),
                                      {c.radius, c.halfHeight, c.radius}),
                      b);
    const float below = b.center.y - b.half[upright], above = b.center.y + b.half[upright];
    if (above <= c.center.y - c.halfHeight || below >= c.center.y + c.halfHeight)
        return glm::vec3(0.f);
    // In plan: the circle against the box's rectangle, along its two level axes u and w.
    const int u = (upright + 1) % 3, w = (upright + 2) % 3;
    const glm::vec3 rel = c.center - b.center;
    const glm::vec2 local{glm::dot(rel, b.axes[u]), glm::dot(rel, b.axes[w])};
    const glm::vec2 half{b.half[u], b.half[w]};
    const glm::vec2 out = local - glm::clamp(local, -half, half);
    const float dist2 = glm::dot(out, out);
    glm::vec3 side;
    if (dist2 > 0) {
        if (dist2 >= c.radius * c.radius) return glm::vec3(0.f);
        const float dist = std::sqrt(dist2);
        side = (b.axes[u] * out.x + b.axes[w] * out.y) * ((c.radius - dist) / dist);
    } else {  // the axis stands inside the rectangle: out through its nearest side
        const glm::vec2 toSide = half - glm::abs(local);
        const int k = toSide.x < toSide.y ? 0 : 1;
        const float sign = local[k] < 0 ? -1.f : 1.f;
        side = b.axes[k == 0 ? u : w] * (sign * (toSide[k] + c.radius));
    }
    return shortestOut(c, side, below, above);
}

glm::vec3 cylinderSphere(const WorldShape& c, const WorldShape& s) {
    // The sphere's slice at the height of the cylinder nearest its centre.
    const float bottom = c.center.y - c.halfHeight, top = c.center.y + c.halfHeight;
    const float dy = s.center.y - std::clamp(s.center.y, bottom, top);
    if (std::abs(dy) >= s.radius) return glm::vec3(0.f);
    const float slice = std::sqrt(s.radius * s.radius - dy * dy);
    const glm::vec3 side = discOut(c.center, s.center, c.radius + slice);
    if (side == glm::vec3(0.f)) return side;
    // Up or down, the disc must clear the sphere where it comes closest to the sphere's axis.
    const float across = std::max(
        0.f, glm::length(glm::vec2(c.center.x - s.center.x, c.center.z - s.center.z)) - c.radius);
    const float cap = std::sqrt(std::max(0.f, s.radius * s.radius - across * across));
    return shortestOut(c, side, s.center.y - cap, s.center.y + cap);
}

glm::vec3 cylinderCylinder(const WorldShape& a, const WorldShape& b) {
    const float below = b.center.y - b.halfHeight, above = b.center.y + b.halfHeight;
    if (above <= a.center.y - a.halfHeight || below >= a.center.y + a.halfHeight)
        return glm::vec3(0.f);
    const glm::vec3 side = discOut(a.center, b.center, a.radius + b.radius);
    if (side == glm::vec3(0.f)) return side;
    return shortestOut(a, side, below, above);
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

WorldShape WorldShape::cylinder(const glm::vec3& center, float radius, float halfHeight) {
    WorldShape s;
    s.kind = Kind::Cylinder;
    s.center = center;
    s.radius = std::abs(radius);
    s.halfHeight = std::abs(halfHeight);
    return s;
}

Bounds WorldShape::bounds() const {
    glm::vec3 extent{radius};
    if (kind == Kind::Cylinder) extent.y = halfHeight;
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
    if (a.kind == K::Box && b.kind == K::Sphere) return -sphereBox(b, a);
    if (a.kind == K::Sphere && b.kind == K::Sphere) return sphereSphere(a, b);
    if (a.kind == K::Cylinder) {
        if (b.kind == K::Box) return cylinderBox(a, b);
        if (b.kind == K::Sphere) return cylinderSphere(a, b);
        return cylinderCylinder(a, b);
    }
    return -separation(b, a);  // a box or a sphere out of a cylinder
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
