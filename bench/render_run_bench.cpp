// Whole runs of the game's binary: the memory an offscreen run holds as it goes on, and how
// long a window run takes from start to its first frame and then per frame (on the display of
// $DISPLAY; skipped without one).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>

#include "support/GameProcess.h"

namespace {

using benchsupport::runGame;

// Peak memory of an offscreen run of the boot level for `seconds` of game time; the same
// figure at 5 s and at 60 s says whether memory stays flat.
void BM_OffscreenRunPeakMemory(benchmark::State& state) {
    const auto seconds = std::to_string(state.range(0));
    for (auto _ : state) {
        const std::string data = benchsupport::makeTempFolder("pulp-bench-run");
        const auto run = runGame({"--offscreen", "--seconds", seconds, "--data-dir", data});
        benchsupport::removeFolder(data);
        if (run.exitCode != 0) {
            state.SkipWithError(("the run failed: " + run.output).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        state.counters["peak_MiB"] = double(run.peakKiB) / 1024.0;
        state.counters["wall_s"] = run.seconds;
    }
}
BENCHMARK(BM_OffscreenRunPeakMemory)
    ->ArgName("game_seconds")
    ->Arg(5)
    ->Arg(60)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

bool haveDisplay(benchmark::State& state) {
    const char* display = getenv("DISPLAY");
    if (display && *display) return true;
    state.SkipWithError("no display: set DISPLAY (for example under Xvfb)");
    return false;
}

// From the process start to the end of a run of one frame in a window.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    for (auto _ : state) {
        const std::string data = benchsupport::makeTempFolder("pulp-bench-run");
        const auto run = runGame({"--frames", "1", "--data-dir", data});
        benchsupport::removeFolder(data);
        if (run.exitCode != 0) {
            state.SkipWithError(("the run failed: " + run.output).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(BM_WindowStartToFirstFrame)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A window run of 300 frames against one of 1 frame: the time per frame a window run takes
// once started. Waiting for the display's vertical sync holds it near the refresh period.
void BM_WindowFramePeriod(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    constexpr int kFrames = 300;
    for (auto _ : state) {
        const std::string data = benchsupport::makeTempFolder("pulp-bench-run");
        const auto one = runGame({"--frames", "1", "--data-dir", data});
        const auto many = runGame({"--frames", std::to_string(kFrames), "--data-dir", data});
        benchsupport::removeFolder(data);
        if (one.exitCode != 0 || many.exitCode != 0) {
            state.SkipWithError(("the run failed: " + one.output + many.output).c_str());
            return;
        }
        const double period = (many.seconds - one.seconds) / (kFrames - 1);
        state.SetIterationTime(period);
        state.counters["fps"] = 1.0 / period;
    }
}
BENCHMARK(BM_WindowFramePeriod)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
