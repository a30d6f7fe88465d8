/*
 * Steps a test scene in fixed frames of 0.02 s and turns what was drawn into pictures a test can
 * measure. The constructor builds the runtime and the front end but leaves the scene out; load()
 * adopts its roots later, and seconds() then drives runtime and front end together.
 */
#include "render/GamePicture.h"

#include <cstdlib>
#include <filesystem>

#include "app/Registration.h"
#include "platform/resources/SceneLoader.h"
#include "support/GameItems.h"
#include "support/QuietRuntime.h"

namespace rendertest {

GamePicture::GamePicture(const std::string& testsFile)
    : file_(std::string(PULP_BUILD_RESOURCES_DIR) + "/../tests/" + testsFile) {
    app::registerAllComponents();
    rt = std::make_unique<platform::Runtime>(testsupport::quietAt(540, 960));
    frontEnd = offscreenFrontEnd(540, 960, 0.02, unavailable);
}

void GamePicture::load() {
    const std::string label = std::filesystem::path(file_).filename().string();
    platform::SceneLoader loader(label,
                                 [this](const std::string& n) -> const platform::GameObject& {
                                     return rt->resources.loadTemplate(n);
                                 });
    for (auto& root : loader.load(platform::SceneLoader::readJson(file_, label)))
        rt->scene.adopt(std::move(root));
}

void GamePicture::seconds(double s) {
    // Adding 0.5 before the cut rounds to the nearest frame, so a quotient just under a whole
    // number loses none: 0.5 s gives 25.5, hence 25 frames. The 0.02 must match the step the
    // constructor gives the front end.
    for (int i = 0; i < static_cast<int>(s / 0.02 + 0.5); ++i) {
        frontEnd->pollEvents(*rt);
        rt->frame(frontEnd->frameDelta());
        frontEnd->present(*rt);
    }
}

platform::GameObject& GamePicture::item(production::SpawnType kind, bool juice) {
    return testsupport::makeItem(*rt, kind, juice);
}

render::Picture GamePicture::picture(const std::string& name) {
    const std::string path = dir.file(name + ".png");
    if (!frontEnd->saveLastFrame(*rt, path)) return {};
    // The folder must already exist, since copy_file throws when it cannot write there.
    if (const char* keep = std::getenv("PULP_KEEP_PICTURES"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    return readPng(path);
}

glm::vec3 GamePicture::at(const std::string& path) const {
    return rt->scene.find(path)->transform().position();
}

}  // namespace rendertest
