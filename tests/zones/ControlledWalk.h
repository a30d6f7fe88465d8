#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "support/ControlledGame.h"

namespace zones_test {

// The dump entry of the object at exactly `path`, or null.
inline nlohmann::json objectIn(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& o : dump["objects"])
        if (o["path"] == path) return o;
    return nullptr;
}

// Where the object at `path` stands on the ground (world x, z); NaN when it is not in the dump.
inline glm::vec2 groundPosition(testsupport::ControlledGame& game, const std::string& path) {
    const nlohmann::json o = objectIn(game.send("dump " + path), path);
    if (!o.is_object()) return glm::vec2(NAN);
    return {o["position"][0].get<float>(), o["position"][2].get<float>()};
}

// Walks the player (its root at `player`) with the joystick, as a thumb would, until it stands
// within `near` of the ground point `to`, slowing down on the way in; lets go at the end. False
// when it did not get there within `maxSteps` steering steps of three frames.
inline bool walkTo(testsupport::ControlledGame& game, const std::string& player, glm::vec2 to,
                   float near = 0.25f, int maxSteps = 400) {
    constexpr float kCentreX = 270, kCentreY = 700;
    // The finger lands in a frame of its own, so that the knob's centre is where it landed.
    game.send("down " + std::to_string(kCentreX) + " " + std::to_string(kCentreY));
    game.send("step");
    bool there = false;
    for (int i = 0; i < maxSteps && !there; ++i) {
        const glm::vec2 offset = to - groundPosition(game, player);
        const float distance = glm::length(offset);
        there = distance < near;
        if (there) break;
        // Screen up is world +z; a drag of 100 px is full speed, shorter drags go slower.
        const glm::vec2 drag = offset / distance * std::clamp(distance * 40.f, 10.f, 100.f);
        game.send("move " + std::to_string(kCentreX + drag.x) + " " +
                  std::to_string(kCentreY - drag.y));
        game.send("step 3");
    }
    game.send("up");
    game.send("step 2");
    return there;
}

}  // namespace zones_test
