#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Runtime.h"
#include "support/AllocationCounter.h"

namespace {

using namespace platform;

RuntimeOptions quiet() {
    RuntimeOptions o;
    o.echoLog = false;
    return o;
}

// Heap allocations made by `frames` updates of 1/60 s, counted outside the timed loop so the
// benchmark library's own bookkeeping is not in the figure.
long long allocationsOver(Runtime& r, int frames) {
    const long long before = benchsupport::allocationCount();
    for (int i = 0; i < frames; ++i) r.tweens.update(1.0 / 60);
    return benchsupport::allocationCount() - before;
}

struct Board {
    explicit Board(Runtime& r) {
        r.tweens.reserve(3000, 200);
        for (int i = 0; i < 300; ++i) {
            GameObject& parent = r.scene.createObject("holder");
            parent.transform().setPosition({float(i), 0, 0});
            objects.push_back(&r.scene.createObject("item", &parent).transform());
        }
    }
    std::vector<Transform*> objects;
    float sink = 0;
    glm::vec3 vsink{0};
};

// One tween of a kind picked by `i`, as the game mixes them: carried items and coins moving,
// pieces turning, zones swelling, coin flights on paths, pops and timers as value tweens.
TweenHandle startMixed(Runtime& r, Board& b, int i, float duration) {
    Transform& t = *b.objects[i % b.objects.size()];
    const float f = float(i % 7);
    switch (i % 10) {
        case 0:
            return r.tweens.move(t, {f, 1, 2}, duration);
        case 1:
        case 2:
            return r.tweens.moveLocal(t, {0, 1.3f + 0.5f * f, 0}, duration);
        case 3:
            return r.tweens.rotateLocalEuler(t, {0, 30 * f, 90}, duration);
        case 4:
            return r.tweens.lookAt(t, {f, 0, 5}, duration);
        case 5:
            return r.tweens.scale(t, 1.5f, duration).ease(Ease::OutBack);
        case 6:
            return r.tweens.scale(t, glm::vec3(0.3f, 1, 2), duration);
        case 7:
            return r.tweens.path(t, {t.position(), {f, 1.3f, 0}, {f, -0.2f, 0}}, duration, 10)
                .ease(Ease::OutExpo);
        case 8:
            return r.tweens.value(1.f, 1.5f, duration, [&b](float v) { b.sink += v; });
        default:
            return r.tweens.value(glm::vec3(0), glm::vec3(1), duration,
                                  [&b](const glm::vec3& v) { b.vsink += v; });
    }
}

// 3,000 tweens running for the whole measurement: the cost of one frame's update.
void BM_TweenUpdate3000Running(benchmark::State& state) {
    Runtime r(quiet());
    Board board(r);
    for (int i = 0; i < 3000; ++i) startMixed(r, board, i, 1e6f);
    r.tweens.update(1.0 / 60);
    const long long allocations = allocationsOver(r, 600);
    for (auto _ : state) r.tweens.update(1.0 / 60);
    benchmark::DoNotOptimize(board.sink);
    state.counters["tweens"] = double(r.tweens.runningTweens());
    state.counters["allocs_in_600_frames"] = double(allocations);
}
BENCHMARK(BM_TweenUpdate3000Running)->Unit(benchmark::kMicrosecond);

// 3,000 short tweens that each start a replacement when they complete: completions, slot
// reuse and new tweens made from callbacks, at about 180 completions per frame.
void BM_TweenUpdate3000Churning(benchmark::State& state) {
    Runtime r(quiet());
    Board board(r);
    struct Restart {
        Runtime* r;
        Board* b;
        int i;
        void operator()() const { startMixed(*r, *b, i, 0.3f).onComplete(Restart{r, b, i + 10}); }
    };
    for (int i = 0; i < 3000; ++i)
        startMixed(r, board, i, 0.3f + 0.01f * float(i % 30)).onComplete(Restart{&r, &board, i});
    for (int i = 0; i < 60; ++i) r.tweens.update(1.0 / 60);
    const long long allocations = allocationsOver(r, 600);
    for (auto _ : state) r.tweens.update(1.0 / 60);
    state.counters["tweens"] = double(r.tweens.runningTweens());
    state.counters["allocs_in_600_frames"] = double(allocations);
}
BENCHMARK(BM_TweenUpdate3000Churning)->Unit(benchmark::kMicrosecond);

}  // namespace
