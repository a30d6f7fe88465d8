#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

namespace {

using namespace platform::audio;

// One frame at 60 frames a second: what a front end pulls from the mixer each frame, with the
// music loop and `voices` - 1 effects. Goal: at most 20 us a frame with 16 voices.
//   BM_MixOneFrame/N        every effect pitched between samples, as a run of coins is: the
//                           worst the game can ask
//   BM_MixOneFrameAsRecorded/N  every effect at its own pitch, as most sounds play
//   BM_MixOneFrameSwitching/N   pitched, with the effects switched off and on every frame:
//                           each frame ramps its gain, as only the frame after a switch does
void mixOneFrame(benchmark::State& state, bool pitched, bool switching = false) {
    const int voices = static_cast<int>(state.range(0));
    auto clip = std::make_shared<const Clip>(render({{Wave::Triangle, 660.f, 990.f, 2.f}}));
    auto tune = std::make_shared<const Clip>(render({{Wave::Sine, 220.f, 220.f, 4.f}}, 4.f, true));
    Mixer m;
    m.play(tune, 0.3f, 1.f, Bus::Music, true);
    const auto pitch = [pitched](int i) {
        return pitched ? 1.f + 0.037f * static_cast<float>(i) : 1.f;
    };
    for (int i = 1; i < voices; ++i) m.play(clip, 0.1f, pitch(i));
    std::vector<float> out(kSampleRate / 60);
    bool on = true;
    for (auto _ : state) {
        if (switching) m.setBusGain(Bus::Effects, (on = !on) ? 1.f : 0.5f);
        // Voices that ended start again, so every frame mixes `voices`.
        for (int i = m.activeVoices(); i < voices; ++i) m.play(clip, 0.1f, pitch(i));
        m.mix(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(m.activeVoices());
}
void BM_MixOneFrame(benchmark::State& state) {
    mixOneFrame(state, true);
}
void BM_MixOneFrameAsRecorded(benchmark::State& state) {
    mixOneFrame(state, false);
}
void BM_MixOneFrameSwitching(benchmark::State& state) {
    mixOneFrame(state, true, true);
}
BENCHMARK(BM_MixOneFrame)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixOneFrameAsRecorded)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixOneFrameSwitching)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
