#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "platform/Runtime.h"
#include "support/QuietRuntime.h"

namespace tween_test {

using testsupport::quiet;

// Heading of a rotation about world up, in degrees (0 = facing +z, 90 = facing +x).
inline float yawDegrees(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace tween_test
