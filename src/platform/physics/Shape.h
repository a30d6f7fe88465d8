#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// Where an object sits in the world, read in one walk up its parents: the exact affine map of
// its transform (for points), plus its world rotation and lossy scale (for a shape's axes and
// extents, which ignore the skew a rotated parent with uneven scale would add).
struct WorldFrame {
    glm::mat3 linear{1.f};
    glm::vec3 origin{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};

    glm::vec3 point(const glm::vec3& local) const { return origin + linear * local; }
};

struct Bounds {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};

    // Sharing a point at least (touching counts).
    bool meets(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

// A collider's shape in world space: an oriented box, a sphere or an upright cylinder (its axis
// along world y, flat at both ends: a walking character's body).
struct WorldShape {
    enum class Kind { Box, Sphere, Cylinder };
    Kind kind = Kind::Sphere;
    glm::vec3 center{0.f};
    glm::mat3 axes{1.f};   // box: world directions of its local x, y, z (unit length)
    glm::vec3 half{0.f};   // box: half extents along those axes
    float radius = 0;      // sphere, cylinder
    float halfHeight = 0;  // cylinder

    static WorldShape box(const glm::vec3& center, const glm::quat& rotation,
                          const glm::vec3& halfExtents);
    static WorldShape sphere(const glm::vec3& center, float radius);
    static WorldShape cylinder(const glm::vec3& center, float radius, float halfHeight);

    Bounds bounds() const;
    void translate(const glm::vec3& by) { center += by; }
};

// True when the shapes share volume. Shapes that only touch (zero depth) do not overlap.
bool overlaps(const WorldShape& a, const WorldShape& b);

// The shortest move of `a` that ends its overlap with `b` (zero when they do not overlap). A
// cylinder leaves an upright box or another cylinder either sideways, round in plan, or
// straight up or down, and a sphere along the way that is shortest of those; against a box
// tilted off upright it counts as its bounding box.
glm::vec3 separation(const WorldShape& a, const WorldShape& b);

}  // namespace platform
