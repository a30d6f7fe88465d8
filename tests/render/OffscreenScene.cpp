/*
 * Sets up the stand scene with an offscreen front end and reads its pictures back as RGB pixels.
 * The constructor prepares the runtime and the scene first and the front end last; frames() then
 * drives them in step, and picture() saves to a PNG and loads it again through readPng().
 */
#include "render/OffscreenScene.h"

#include <stdexcept>

#include <stb/stb_image.h>

#include "platform/register.h"
#include "platform/resources/SceneLoader.h"
#include "window/WindowFrontEnd.h"

namespace rendertest {

std::string standScenePath() {
    return std::string(PULP_BUILD_RESOURCES_DIR) + "/../tests/render/StandScene.json";
}

std::unique_ptr<platform::FrontEnd> offscreenFrontEnd(int width, int height, double frameDelta,
                                                      std::string& unavailable) {
    try {
        return window::createWindowFrontEnd(
            {.width = width, .height = height, .offscreen = true, .fixedFrameDelta = frameDelta});
    } catch (const std::exception& e) {
        // Turns the failure into a null result with its reason, so that a test can skip instead of
        // crashing.
        unavailable = e.what();
        return nullptr;
    }
}

OffscreenScene::OffscreenScene(int width, int height) {
    // Component types have to be registered before the loader creates objects that use them.
    platform::registerPlatformComponents();
    platform::RuntimeOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.echoLog = false;
    rt = std::make_unique<platform::Runtime>(options);
    const auto doc = platform::SceneLoader::readJson(standScenePath(), "StandScene.json");
    platform::SceneLoader loader("StandScene.json",
                                 [&](const std::string& n) -> const platform::GameObject& {
                                     return rt->resources.loadTemplate(n);
                                 });
    for (auto& root : loader.load(doc)) rt->scene.adopt(std::move(root));
    // May be null, though the scene is loaded either way; check it before calling frames() or
    // picture(), which use it directly.
    frontEnd = offscreenFrontEnd(width, height, 1.0 / 60, unavailable);
}

void OffscreenScene::frames(int count) {
    for (int i = 0; i < count; ++i) {
        frontEnd->pollEvents(*rt);
        rt->frame(frontEnd->frameDelta());
        frontEnd->present(*rt);
    }
}

render::Picture OffscreenScene::picture(const std::string& pngPath) {
    if (!frontEnd->saveLastFrame(*rt, pngPath)) return {};
    return readPng(pngPath);
}

render::Picture readPng(const std::string& path) {
    render::Picture p;
    int channels = 0;
    // The final 3 makes stb_image deliver RGB whatever the file holds; `channels` only receives
    // the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return {};
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

glm::u8vec3 pixelAt(const render::Picture& p, int x, int yFromBottom) {
    // Picture rows run from the top while screen points count from the bottom, so at height 960 y
    // = 0 reads row 959. Coordinates must lie inside the picture.
    const int row = p.height - 1 - yFromBottom;
    const std::size_t i = (static_cast<std::size_t>(row) * p.width + x) * 3;
    return {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
}

}  // namespace rendertest
