#include <benchmark/benchmark.h>

#include "platform/Runtime.h"
#include "platform/registry/ComponentRegistry.h"

namespace {

using namespace platform;

// A component with every hook present but no work: the cost measured is the loop's own.
class Idle : public Component {
  public:
    int counter = 0;
    void fixedUpdate() override { ++counter; }
    void update() override { ++counter; }
    void lateUpdate() override { ++counter; }
    static void describe(Fields<Idle>& f) { f.field("counter", &Idle::counter); }
};

void BM_FrameWithIdleObjects(benchmark::State& state) {
    ComponentRegistry::instance().add<Idle>("BenchIdle");
    RuntimeOptions o;
    o.echoLog = false;
    Runtime r(o);
    const int count = static_cast<int>(state.range(0));
    // A shallow forest of 20 roots, each with nested children, like a level.
    for (int root = 0; root < 20; ++root) {
        std::string rootName = "root";
        rootName += std::to_string(root);
        GameObject& parent = r.scene.createObject(rootName);
        GameObject* at = &parent;
        for (int i = 0; i < count / 20 - 1; ++i) {
            std::string name = "o";
            name += std::to_string(i);
            GameObject& o2 = r.scene.createObject(name, i % 4 == 0 ? &parent : at);
            o2.addComponent<Idle>();
            at = &o2;
        }
        parent.addComponent<Idle>();
    }
    r.frame(1.0 / 60);
    for (auto _ : state) r.frame(1.0 / 60);
    state.counters["objects"] = static_cast<double>(r.scene.objectCount());
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
