#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// A Catmull-Rom curve through a list of points, sampled into a table of arc lengths so that
// a point can be looked up by the fraction of the length travelled: moving the fraction at
// an even rate moves along the curve at an even speed. The ends are continued by reflecting
// the neighbouring point, so the curve starts and ends heading along its first and last legs.
class CatmullRomPath {
  public:
    // Room kept for a path of this many points at the highest resolution without allocating.
    static constexpr int kInlinePoints = 8;
    static constexpr int kMaxResolution = 32;

    CatmullRomPath();

    // `resolution` is the number of samples per segment (clamped to 1..kMaxResolution); more
    // samples follow tight bends more closely. Longer paths than kInlinePoints allocate.
    void build(std::span<const glm::vec3> points, int resolution);
    void clear();

    // The point `fraction` (clamped to [0, 1]) of the way along the curve.
    glm::vec3 pointAt(float fraction) const;
    float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
    bool empty() const { return points_.empty(); }

    // The uniform Catmull-Rom segment from p1 to p2 at parameter u in [0, 1].
    static glm::vec3 segmentPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                  const glm::vec3& p3, float u);

  private:
    glm::vec3 curvePoint(float parameter) const;  // parameter in [0, segments]

    std::vector<glm::vec3> points_;
    std::vector<float> lengths_;  // cumulative length at each sample
    int resolution_ = 1;
};

}  // namespace platform
