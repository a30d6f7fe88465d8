/*
 * Building samples the curve at even parameter steps and records the running length at each
 * sample. A lookup searches that table for a distance, turns the sample position back into a curve
 * parameter, and evaluates the segment there. The table's indices mean nothing without
 * resolution_, so the two must change together.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace platform {

CatmullRomPath::CatmullRomPath() {
    points_.reserve(kInlinePoints);
    // One entry per sample plus the leading zero: 8 points make 7 segments, and 7 * 32 + 1 = 225.
    lengths_.reserve((kInlinePoints - 1) * kMaxResolution + 1);
}

void CatmullRomPath::clear() {
    points_.clear();
    lengths_.clear();
}

void CatmullRomPath::build(std::span<const glm::vec3> points, int resolution) {
    clear();
    points_.assign(points.begin(), points.end());
    resolution_ = std::clamp(resolution, 1, kMaxResolution);
    // A lone point leaves the table empty, and pointAt() then returns that point.
    if (points_.size() < 2) return;
    const int samples = static_cast<int>(points_.size() - 1) * resolution_;
    lengths_.push_back(0.f);
    glm::vec3 previous = points_.front();
    for (int k = 1; k <= samples; ++k) {
        const glm::vec3 p = curvePoint(static_cast<float>(k) / static_cast<float>(resolution_));
        lengths_.push_back(lengths_.back() + glm::distance(previous, p));
        previous = p;
    }
}

glm::vec3 CatmullRomPath::segmentPoint(const glm::vec3& p0, const glm::vec3& p1,
                                       const glm::vec3& p2, const glm::vec3& p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

glm::vec3 CatmullRomPath::curvePoint(float parameter) const {
    const int segments = static_cast<int>(points_.size()) - 1;
    // The curve's end would index one segment too far. With 4 points, parameter 3 is clamped to
    // segment 2, and u becomes 1.
    int i = std::clamp(static_cast<int>(parameter), 0, segments - 1);
    const float u = std::clamp(parameter - static_cast<float>(i), 0.f, 1.f);
    const glm::vec3& p1 = points_[i];
    const glm::vec3& p2 = points_[i + 1];
    const glm::vec3 p0 = i > 0 ? points_[i - 1] : 2.f * p1 - p2;
    const glm::vec3 p3 = i + 2 <= segments ? points_[i + 2] : 2.f * p2 - p1;
    return segmentPoint(p0, p1, p2, p3, u);
}

glm::vec3 CatmullRomPath::pointAt(float fraction) const {
    if (points_.empty()) return glm::vec3(0.f);
    // Also covers points that all coincide, where the length is zero.
    if (lengths_.size() < 2 || length() <= 0.f) return points_.back();
    const float s = std::clamp(fraction, 0.f, 1.f) * length();
    // The sample interval holding distance s, then the curve parameter inside it.
    auto above = std::upper_bound(lengths_.begin(), lengths_.end(), s);
    // At fraction 1 no entry is greater than s, so the search runs off the table.
    if (above == lengths_.end()) return points_.back();
    const auto k = static_cast<int>(above - lengths_.begin()) - 1;
    const float span = lengths_[k + 1] - lengths_[k];
    // For lengths 0, 2, 6 at resolution 2, fraction 0.5 gives s = 3, k = 1, local = 0.25 and
    // parameter 0.625.
    const float local = span > 0.f ? (s - lengths_[k]) / span : 0.f;
    return curvePoint((static_cast<float>(k) + local) / static_cast<float>(resolution_));
}

}  // namespace platform
