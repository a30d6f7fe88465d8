// Building the frame's draw list from the scene: time, and heap allocations per frame once the
// lists have grown, with walking figures (each one posed from its Animator every frame).
#include <benchmark/benchmark.h>

#include "platform/Runtime.h"
#include "platform/render_data/Animator.h"
#include "platform/render_data/MeshRenderer.h"
#include "render/DrawList.h"
#include "support/AllocationCounter.h"

namespace {

using namespace platform;

// A walking figure as the level templates make them: a body, a head, two legs, two arms.
void addFigure(Scene& scene, int i) {
    GameObject& figure = scene.createObject("Worker");
    // Ten figures to a row, 2 units apart on x and z: figure 13 stands at x = 6, z = 2.
    figure.transform().setPosition({float(i % 10) * 2.f, 0, float(i / 10) * 2.f});
    auto& animator = figure.addComponent<Animator>();
    animator.rig = "figure";
    animator.setBool("Move", true);
    animator.setFloat("Speed", 1.5f);
    GameObject& model = scene.createObject("Model", &figure);
    const struct {
        const char* name;
        glm::vec3 at, size;
    } parts[] = {{"Body", {0, 1.1f, 0}, {0.6f, 0.8f, 0.4f}},
                 {"Head", {0, 1.8f, 0}, {0.4f, 0.4f, 0.4f}},
                 {"LeftLeg", {-0.15f, 0.4f, 0}, {0.2f, 0.8f, 0.2f}},
                 {"RightLeg", {0.15f, 0.4f, 0}, {0.2f, 0.8f, 0.2f}},
                 {"LeftArm", {-0.4f, 1.1f, 0}, {0.15f, 0.7f, 0.15f}},
                 {"RightArm", {0.4f, 1.1f, 0}, {0.15f, 0.7f, 0.15f}}};
    for (const auto& p : parts) {
        GameObject& part = scene.createObject(p.name, &model);
        // The table's positions are relative to Model, so moving the figure's root carries all six
        // parts along.
        part.transform().setLocalPosition(p.at);
        part.transform().setLocalScale(p.size);
        part.addComponent<MeshRenderer>().castShadow = true;
    }
}

void BM_DrawListWalkingFigures(benchmark::State& state) {
    const int figures = static_cast<int>(state.range(0));
    RuntimeOptions o;
    o.echoLog = false;
    Runtime r(o);
    for (int i = 0; i < figures; ++i) addFigure(r.scene, i);
    // One list serves all three loops, so storage it has grown can be reused; a fresh list per
    // build would count its first allocations every time.
    render::DrawList list;
    // The view drops 45 degrees towards +z: from height 12 at z = -10 its centre line meets the
    // ground at z = 2, the second row when there are 20 figures.
    const glm::vec3 eye{0, 12, -10}, forward = glm::normalize(glm::vec3(0, -1, 1));
    // Carried through all the loops, so each build sees a time 1/60 s later than the one before
    // and the clock never jumps back.
    double time = 0;
    for (int i = 0; i < 10; ++i) list.build(r.scene, time += 1.0 / 60, eye, forward);
    // Counted over a fixed 600 builds outside the timed loop, so the average doesn't depend on how
    // many iterations the library picks.
    const long long before = benchsupport::allocationCount();
    constexpr int kCounted = 600;
    for (int i = 0; i < kCounted; ++i) list.build(r.scene, time += 1.0 / 60, eye, forward);
    const double perFrame = double(benchsupport::allocationCount() - before) / kCounted;
    for (auto _ : state) {
        list.build(r.scene, time += 1.0 / 60, eye, forward);
        benchmark::DoNotOptimize(list.opaque[0].data());
    }
    state.counters["figures"] = figures;
    state.counters["allocs_per_frame"] = perFrame;
    // Divides by the figure count, so the benchmark's argument must be at least 1.
    state.counters["allocs_per_figure_frame"] = perFrame / figures;
}
BENCHMARK(BM_DrawListWalkingFigures)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
