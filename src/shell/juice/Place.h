#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace shell::juice {

// Where a point of the world shows on the juice layer (canvas units from the screen's
// centre); empty with no layer or camera, or behind the camera.
std::optional<glm::vec2> canvasPointOf(const glm::vec3& world);
// The coin counter's icon on the juice layer.
std::optional<glm::vec2> counterPoint();
// Swells the coin counter's text for a moment.
void bumpCounter();

}  // namespace shell::juice
