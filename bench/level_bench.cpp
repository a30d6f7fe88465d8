// Frame cost of the game's logic in each level with everything bought, played by the bot:
// customers at every table, both juicers and every tree at work, the staff on their rounds.
#include <benchmark/benchmark.h>

#include "BuiltLevel.h"

namespace {

void BM_BuiltLevelFrame(benchmark::State& state) {
    benchsupport::BuiltLevel level(static_cast<int>(state.range(0)));
    level.warmUp(60);
    for (auto _ : state) level.frame();
    state.counters["objects"] = static_cast<double>(level.runtime().scene.objectCount());
    state.counters["tweens"] = static_cast<double>(level.runtime().tweens.runningTweens());
}
BENCHMARK(BM_BuiltLevelFrame)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
