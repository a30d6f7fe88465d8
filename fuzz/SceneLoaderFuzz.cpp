// libFuzzer target: any bytes as a scene file. Loading either gives objects or throws a
// LoadError; anything else (a crash, another exception, undefined behaviour, a leak) is a find.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/registry/LoadContext.h"
#include "platform/resources/SceneLoader.h"
#include "platform/scene/Clone.h"

namespace {

// Templates come from the packaged resources, so instances and overrides of real ones are
// reached too; loaded templates stay cached across inputs, as in a run of the game.
platform::Runtime& runtime() {
    static platform::Runtime* rt = [] {
        app::registerAllComponents();
        platform::RuntimeOptions options;
        options.echoLog = false;
        return new platform::Runtime(options);
    }();
    return *rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Runtime& rt = runtime();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        platform::SceneLoader loader("fuzz.json",
                                     [&](const std::string& name) -> const platform::GameObject& {
                                         return rt.resources.loadTemplate(name);
                                     });
        auto roots = loader.load(platform::SceneLoader::parseJson(text, "fuzz.json"));
        // A loaded tree must clone (its references remapped) and be destroyed cleanly.
        for (const auto& root : roots) platform::cloneDetached(*root);
    } catch (const platform::LoadError&) {
    }
    return 0;
}
