// Each level with everything bought, played by the bot and drawn offscreen at the phone's
// size: frame time with draw calls and shapes per frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "BuiltLevel.h"
#include "window/WindowFrontEnd.h"

namespace {

void BM_BuiltLevelDrawn(benchmark::State& state) {
    std::unique_ptr<platform::FrontEnd> frontEnd;
    try {
        frontEnd =
            window::createWindowFrontEnd({.width = 540,
                                          .height = 960,
                                          .offscreen = true,
                                          .fixedFrameDelta = 1.0 / benchsupport::BuiltLevel::kFps});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    benchsupport::BuiltLevel level(static_cast<int>(state.range(0)), std::move(frontEnd));
    level.warmUp(20);
    for (auto _ : state) {
        level.frame();
        glFinish();
    }
    const render::DrawStats stats = window::lastDrawStats(level.session().frontEnd());
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["shapes"] = stats.shapes;
}
BENCHMARK(BM_BuiltLevelDrawn)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
