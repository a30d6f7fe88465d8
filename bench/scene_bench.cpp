#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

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

RuntimeOptions quiet() {
    RuntimeOptions o;
    o.echoLog = false;
    return o;
}

// A shallow forest of 20 roots, each with nested children, like a level: `count` objects.
struct Forest {
    Runtime r{quiet()};
    std::vector<GameObject*> roots;

    explicit Forest(int count) {
        ComponentRegistry::instance().add<Idle>("BenchIdle");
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
            roots.push_back(&parent);
        }
        r.frame(1.0 / 60);
    }
};

void BM_FrameWithIdleObjects(benchmark::State& state) {
    Forest f(static_cast<int>(state.range(0)));
    for (auto _ : state) f.r.frame(1.0 / 60);
    state.counters["objects"] = static_cast<double>(f.r.scene.objectCount());
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same frame when one item changes hands every frame, as carried fruit, juice and coins
// do: it moves between two holders deep in different roots.
void BM_FrameReparentingOne(benchmark::State& state) {
    Forest f(static_cast<int>(state.range(0)));
    GameObject* holders[2] = {f.roots[3]->child(1), f.roots[15]->child(2)};
    GameObject& item = f.r.scene.createObject("item", holders[0]);
    item.addComponent<Idle>();
    f.r.scene.createObject("juice", &item).addComponent<Idle>();
    f.r.frame(1.0 / 60);
    int at = 0;
    for (auto _ : state) {
        at ^= 1;
        item.setParent(holders[at]);
        f.r.frame(1.0 / 60);
    }
    state.counters["objects"] = static_cast<double>(f.r.scene.objectCount());
}
BENCHMARK(BM_FrameReparentingOne)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same frame when one item is cloned from a template and the oldest clone destroyed every
// frame, as coins are made and spent: the scene keeps its size.
void BM_FrameCloningAndDestroyingOne(benchmark::State& state) {
    Forest f(static_cast<int>(state.range(0)));
    auto coin = std::make_unique<GameObject>("coin");
    coin->addComponent<Idle>();
    coin->addChild(std::make_unique<GameObject>("body")).addComponent<Idle>();
    GameObject* pile = f.roots[7]->child(3);
    std::deque<GameObject*> clones;
    for (int i = 0; i < 20; ++i) clones.push_back(&f.r.scene.instantiate(*coin, pile));
    f.r.frame(1.0 / 60);
    for (auto _ : state) {
        clones.push_back(&f.r.scene.instantiate(*coin, pile));
        f.r.scene.destroy(*clones.front());
        clones.pop_front();
        f.r.frame(1.0 / 60);
    }
    state.counters["objects"] = static_cast<double>(f.r.scene.objectCount());
}
BENCHMARK(BM_FrameCloningAndDestroyingOne)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
