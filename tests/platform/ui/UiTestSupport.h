/*
 * Gives the UI tests a way to fill a Runtime's scene from JSON text and to compare 2D points with
 * a tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/Runtime.h"
#include "platform/register.h"
#include "platform/resources/SceneLoader.h"
#include "support/QuietRuntime.h"

namespace platform::ui_test {

using testsupport::quietAt;

// Builds a scene file's objects into the runtime's scene; templates are not used here.
inline void loadInto(Runtime& r, const std::string& text) {
    // Component types are registered before the loader meets their names. This runs again on each
    // load, including several times within one test.
    registerPlatformComponents();
    SceneLoader loader("test.json", [](const std::string& name) -> const GameObject& {
        throw std::runtime_error("no template " + name + " in this test");
    });
    for (auto& root : loader.load(nlohmann::json::parse(text))) r.scene.adopt(std::move(root));
}

// The tolerance applies to each axis on its own, and 0 demands equality. A mismatch is reported
// with the label, and the test goes on.
inline void expectNear(const glm::vec2& actual, const glm::vec2& expected, float tolerance,
                       const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace platform::ui_test
