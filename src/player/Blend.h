#pragma once

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace player {

// Normalised linear blend of two rotations the short way round, t clamped to [0, 1].
inline glm::quat blend(const glm::quat& from, glm::quat to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    if (glm::dot(from, to) < 0.f) to = -to;
    return glm::normalize(from * (1.f - t) + to * t);
}

}  // namespace player
