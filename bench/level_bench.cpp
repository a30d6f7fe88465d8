// Frame cost of the game's logic in each level with everything bought: customers at every
// table, both juicers and every tree at work, the staff on their rounds, the player walked by
// the bot's recorded pointer (ReplayedLevel.h). The bot's own thinking is measured apart.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "BuiltLevel.h"
#include "ReplayedLevel.h"
#include "support/StressLevel.h"

namespace {

constexpr double kWarmSeconds = 60, kPlaySeconds = 120;

// The CPU time of this thread: on a shared machine the wall clock also counts other work.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_BuiltLevelFrame(benchmark::State& state) {
    const int levelNumber = static_cast<int>(state.range(0));
    benchsupport::ReplayedLevel level(levelNumber, kWarmSeconds, kPlaySeconds);
    for (auto _ : state) {
        if (level.atEnd()) {
            state.PauseTiming();
            level.restart();
            state.ResumeTiming();
        }
        level.frame();
    }
    state.counters["objects"] = static_cast<double>(level.runtime().scene.objectCount());
    state.counters["tweens"] = static_cast<double>(level.runtime().tweens.runningTweens());
    state.counters["restarts"] = level.restarts();
    state.counters["level"] = level.runtime().prefs().getInt("Level");
}
BENCHMARK(BM_BuiltLevelFrame)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// Level 4 with its shop ten times over (support/StressLevel.h): 50 tables, 200 places in the
// queues, 10 workers and 10 waiters, the copies' coins collected as they are laid. Times the
// CPU time of each frame of the two minutes of play replayed as in BM_BuiltLevelFrame, and
// reports the mean (the benchmark's time) and the 99th percentile.
constexpr int kStressShops = 10;
constexpr auto kStressFrames =
    static_cast<benchmark::IterationCount>(kPlaySeconds * benchsupport::BuiltLevel::kFps);

void BM_StressLevelFrame(benchmark::State& state) {
    benchsupport::StressResources resources(kStressShops);
    benchsupport::ReplayedLevel level(4, kWarmSeconds, kPlaySeconds, resources.dir());
    auto asBuilt = [&] {
        try {
            benchsupport::checkStressLevel(level.runtime(), kStressShops);
            return true;
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return false;
        }
    };
    if (!asBuilt()) return;
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(kStressFrames));
    for (auto _ : state) {
        if (level.atEnd()) level.restart();
        const double from = threadSeconds();
        level.frame();
        const double seconds = threadSeconds() - from;
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    if (!asBuilt() || frames.empty()) return;
    const auto p99 = frames.begin() + static_cast<std::ptrdiff_t>(frames.size() * 99 / 100);
    std::nth_element(frames.begin(), p99, frames.end());
    state.counters["p99_us"] = *p99 * 1e6;
    state.counters["objects"] = static_cast<double>(level.runtime().scene.objectCount());
    state.counters["restarts"] = level.restarts();
    state.counters["recordedFrames"] = static_cast<double>(level.recordedFrames());
    state.counters["level"] = level.runtime().prefs().getInt("Level");
}
BENCHMARK(BM_StressLevelFrame)
    ->Iterations(kStressFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The bot's own cost per frame (CPU time): looking at the screen, planning and queueing its
// pointer. The game's frame runs between the timed parts. When the bot buys the exit the level
// starts again from the built save.
void BM_AutoplayThinking(benchmark::State& state) {
    const int levelNumber = static_cast<int>(state.range(0));
    auto level = std::make_unique<benchsupport::BuiltLevel>(levelNumber);
    level->warmUp(kWarmSeconds);
    int restarts = 0;
    for (auto _ : state) {
        const double from = threadSeconds();
        level->bot().beforeFrame(level->runtime());
        state.SetIterationTime(threadSeconds() - from);
        level->session().step();
        const auto& bought = level->bot().purchases();
        if (!bought.empty() && bought.back().kind == autoplay::ZoneKind::NextLevel) {
            level = std::make_unique<benchsupport::BuiltLevel>(levelNumber);
            level->warmUp(kWarmSeconds);
            ++restarts;
        }
    }
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_AutoplayThinking)->DenseRange(1, 4)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
