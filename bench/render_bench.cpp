// Frame time of the offscreen renderer (Mesa's software rasteriser) at the phone's size and at
// twice it, with draw calls and shapes per frame: the game as it boots (level 1), and the
// busier stand scene of tests/render.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "app/Session.h"
#include "platform/Runtime.h"
#include "platform/register.h"
#include "platform/resources/SceneLoader.h"
#include "support/AllocationCounter.h"
#include "window/WindowFrontEnd.h"

namespace {

// An offscreen front end at 60 frames a second, or null with the benchmark marked skipped.
std::unique_ptr<platform::FrontEnd> offscreenFrontEnd(benchmark::State& state, int width,
                                                      int height) {
    try {
        return window::createWindowFrontEnd(
            {.width = width, .height = height, .offscreen = true, .fixedFrameDelta = 1.0 / 60});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

void BM_OffscreenFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    platform::registerPlatformComponents();
    platform::RuntimeOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.echoLog = false;
    platform::Runtime rt(options);
    const std::string path =
        std::string(PULP_BUILD_RESOURCES_DIR) + "/../tests/render/StandScene.json";
    platform::SceneLoader loader("StandScene.json",
                                 [&](const std::string& n) -> const platform::GameObject& {
                                     return rt.resources.loadTemplate(n);
                                 });
    for (auto& root : loader.load(platform::SceneLoader::readJson(path, "StandScene.json")))
        rt.scene.adopt(std::move(root));

    std::unique_ptr<platform::FrontEnd> frontEnd = offscreenFrontEnd(state, width, height);
    if (!frontEnd) return;
    for (auto _ : state) {
        frontEnd->pollEvents(rt);
        rt.frame(frontEnd->frameDelta());
        frontEnd->present(rt);
        glFinish();  // the frame is done when the rasteriser is, not when it is queued
    }
    const render::DrawStats stats = window::lastDrawStats(*frontEnd);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["shapes"] = stats.shapes;
}
BENCHMARK(BM_OffscreenFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LevelOneFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    // A folder of its own, so runs side by side never share a save.
    std::string dataDir =
        (std::filesystem::temp_directory_path() / "pulp-render-bench-XXXXXX").string();
    if (!mkdtemp(dataDir.data())) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    app::Options options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.dataDir = dataDir;
    std::unique_ptr<platform::FrontEnd> frontEnd = offscreenFrontEnd(state, width, height);
    if (!frontEnd) return;
    {
        app::Session session(options, std::move(frontEnd));
        for (int i = 0; i < 60; ++i) session.step();  // warm: lists and buffers have grown
        const long long before = benchsupport::allocationCount();
        for (int i = 0; i < 60; ++i) session.step();
        state.counters["allocs_per_frame"] =
            double(benchsupport::allocationCount() - before) / 60.0;
        for (auto _ : state) {
            session.step();
            glFinish();
        }
        const render::DrawStats stats = window::lastDrawStats(session.frontEnd());
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["shapes"] = stats.shapes;
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_LevelOneFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
