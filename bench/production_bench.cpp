// Frame cost of the game's logic in a level at full production (bench/ProductionLevel.h):
// both juicers at level 3 running full, the orchard growing, three carriers on their rounds.
#include <benchmark/benchmark.h>

#include "ProductionLevel.h"

namespace {

void BM_ProductionLevelFrame(benchmark::State& state) {
    platform::RuntimeOptions options;
    options.echoLog = false;
    benchsupport::ProductionLevel level(options);
    level.warmUp(10);
    for (auto _ : state) level.frame();
    state.counters["inJuicers"] = level.inJuicers();
    state.counters["items"] = level.items();
    state.counters["tweens"] = static_cast<double>(level.r.tweens.runningTweens());
}
BENCHMARK(BM_ProductionLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
