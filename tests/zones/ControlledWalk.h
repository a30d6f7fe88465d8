#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "support/ControlledGame.h"
#include "support/DumpLookup.h"

namespace zones_test {

using testsupport::objectIn;

// Where the object at `path` stands on the ground (world x, z); NaN when it is not in the dump.
inline glm::vec2 groundPosition(testsupport::ControlledGame& game, const std::string& path) {
    const nlohmann::json o = objectIn(game.send("dump " + path), path);
    if (!o.is_object()) return glm::vec2(NAN);
    return {o["position"][0].get<float>(), o["position"][2].get<float>()};
}

// Walks the player with the joystick held at full deflection until the object at `walker` (its
// hand, the part that touches zones and piles: a small dump to read) is within `near` of the
// ground point `to`, looking where it is after each stretch; lets go at the end. A stretch lasts as
// many frames as the distance left takes at full speed without shoes (0.08 a tick, and
// `ticksPerFrame` ticks a frame: 50 over the run's --fps), so a walk takes a few looks. False
// when it did not get there within `maxLooks`.
inline bool walkTo(testsupport::ControlledGame& game, const std::string& walker, glm::vec2 to,
                   float near = 0.25f, int ticksPerFrame = 1, int maxLooks = 40) {
    constexpr float kCentreX = 270, kCentreY = 700, kFullDrag = 100, kFullStep = 0.08f;
    // The finger lands in a frame of its own, so that the knob's centre is where it landed.
    game.send("down " + std::to_string(kCentreX) + " " + std::to_string(kCentreY));
    game.send("step");
    bool there = false;
    for (int i = 0; i < maxLooks && !there; ++i) {
        const glm::vec2 offset = to - groundPosition(game, walker);
        const float distance = glm::length(offset);
        there = distance < near;
        if (there) break;
        // Screen up is world +z.
        const glm::vec2 drag = offset / distance * kFullDrag;
        game.send("move " + std::to_string(kCentreX + drag.x) + " " +
                  std::to_string(kCentreY - drag.y));
        const float perFrame = kFullStep * static_cast<float>(ticksPerFrame);
        game.send("step " + std::to_string(std::max(1, static_cast<int>(distance / perFrame))));
    }
    game.send("up");
    game.send("step 2");
    return there;
}

}  // namespace zones_test
