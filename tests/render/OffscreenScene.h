#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/FrontEnd.h"
#include "platform/Runtime.h"
#include "render/FramePicture.h"

namespace rendertest {

// The stand scene of this folder (a counter, figures, shadows, a label, a HUD) in a runtime
// with an offscreen window front end of the screen's size.
struct OffscreenScene {
    std::unique_ptr<platform::Runtime> rt;
    std::unique_ptr<platform::FrontEnd> frontEnd;
    std::string unavailable;  // why no offscreen context could be made, if none was

    OffscreenScene(int width, int height);
    void frames(int count);
    // The front end's picture of the current frame, through its PNG file.
    render::Picture picture(const std::string& pngPath);
};

std::string standScenePath();

// An offscreen window front end of the given size, or null with `unavailable` saying why this
// machine cannot make an OpenGL ES 3.0 context.
std::unique_ptr<platform::FrontEnd> offscreenFrontEnd(int width, int height, double frameDelta,
                                                      std::string& unavailable);

// Skips the test (never passes it) when this machine cannot make an offscreen ES 3.0 context.
#define SKIP_WITHOUT_OFFSCREEN_CONTEXT(scene) \
    if (!(scene).frontEnd)                    \
    GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context here: " << (scene).unavailable

// Reads a PNG as RGB; an empty picture when it cannot.
render::Picture readPng(const std::string& path);
glm::u8vec3 pixelAt(const render::Picture& p, int x, int yFromBottom);

}  // namespace rendertest
