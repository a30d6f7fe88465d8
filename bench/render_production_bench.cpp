// The same level at full production drawn offscreen at the phone's size: frame time with draw
// calls and shapes per frame, the camera on the player between an orange tree and juicer 0.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>

#include "ProductionLevel.h"
#include "window/WindowFrontEnd.h"

namespace {

void BM_ProductionLevelDrawn(benchmark::State& state) {
    platform::RuntimeOptions options;
    options.echoLog = false;
    benchsupport::ProductionLevel level(options);
    level.warmUp(10);
    std::unique_ptr<platform::FrontEnd> frontEnd;
    try {
        frontEnd = window::createWindowFrontEnd(
            {.width = 540, .height = 960, .offscreen = true, .fixedFrameDelta = 1.0 / 60});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        frontEnd->pollEvents(level.r);
        level.frame();
        frontEnd->present(level.r);
        glFinish();
    }
    const render::DrawStats stats = window::lastDrawStats(*frontEnd);
    state.counters["inJuicers"] = level.inJuicers();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["shapes"] = stats.shapes;
}
BENCHMARK(BM_ProductionLevelDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
