#include <functional>
#include <random>

#include "platform/PlatformTestSupport.h"
#include "platform/scene/TreeOrder.h"

namespace platform::platform_test {
namespace {

using TreeOrder = CoreTest;

// Runs `act` from its update, once.
class Actor : public Component {
  public:
    std::function<void()> act;
    void update() override {
        if (act) std::exchange(act, nullptr)();
    }
};

Strings updates(Runtime& r) {
    take();
    r.frame(1.0 / 60);
    return whoseHook(take(), "update");
}

TEST_F(TreeOrder, APassVisitsTheTreeAsItStoodWhenItBeganAndTheNextFollowsTheChange) {
    struct Case {
        const char* name;
        const char* actor;  // whose update moves things
        std::function<void(GameObject& a, GameObject& b, GameObject& c)> move;
        Strings next;
    };
    const Case cases[] = {
        {"later objects moved before the cursor",
         "A",
         [](GameObject& a, GameObject& b, GameObject& c) {
             c.setParent(&a);
             b.setParent(&c);
         },
         {"A", "C", "B"}},
        {"an earlier object moved behind the cursor",
         "C",
         [](GameObject& a, GameObject&, GameObject& c) { a.setParent(&c); },
         {"B", "C", "A"}},
        {"moved twice in one pass",
         "B",
         [](GameObject& a, GameObject& b, GameObject& c) {
             a.setParent(&b);
             a.setParent(&c);
             c.setParent(&b);
         },
         {"B", "C", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& a = r.scene.createObject("A");
        GameObject& b = r.scene.createObject("B");
        GameObject& cc = r.scene.createObject("C");
        record(a, "A");
        record(b, "B");
        record(cc, "C");
        GameObject& actor = std::string(c.actor) == "A" ? a : std::string(c.actor) == "B" ? b : cc;
        Actor& mover = actor.addComponent<Actor>();
        r.frame(1.0 / 60);
        mover.act = [&] { c.move(a, b, cc); };
        EXPECT_EQ(updates(r), (Strings{"A", "B", "C"})) << "each exactly once, in the old order";
        EXPECT_EQ(updates(r), c.next);
        r.scene.clear();
    }
}

// Notes the update order it expects, from a walk of the tree, before anything else updates:
// it is the first component of the first root, and nothing is ever placed before it.
class Oracle : public Component {
  public:
    Strings atUpdate, atLateUpdate;
    bool keysRise = true;
    void update() override { expect(atUpdate); }
    void lateUpdate() override { expect(atLateUpdate); }

  private:
    void expect(Strings& expected) {
        expected.clear();
        std::uint64_t last = 0;
        rt().scene.visit([&](GameObject& o) {
            for (const auto& c : o.components()) {
                const std::uint64_t key = rt().scene.orderKey(*c);
                keysRise = keysRise && key > last;
                last = key;
                if (auto* rec = dynamic_cast<Recorder*>(c.get()); rec && rec->isActiveAndEnabled())
                    expected.push_back(rec->label);
            }
        });
    }
};

// The same random re-parenting, cloning, adding and destroying, in and out of passes, as the
// game does with items and coins; every pass must still visit exactly the tree of its start.
TEST_F(TreeOrder, RandomTreeChangesKeepEveryPassInTreeOrder) {
    std::mt19937 rng(11);
    Oracle& oracle = r.scene.createObject("Oracle").addComponent<Oracle>();
    std::vector<Ref<GameObject>> objects;
    int made = 0;
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 8; ++tries)
            if (GameObject* o = objects[rng() % objects.size()].get()) return o;
        return nullptr;
    };
    auto make = [&](GameObject* parent) {
        GameObject& o = r.scene.createObject("O", parent);
        record(o, std::to_string(made++));
        objects.emplace_back(&o);
    };
    auto change = [&] {
        GameObject* x = pick();
        GameObject* y = pick();
        if (!x) return;
        switch (rng() % 5) {
            case 0:
            case 1:
                x->setParent(rng() % 4 ? y : nullptr);  // a move into its own subtree is refused
                break;
            case 2:
                make(x);
                break;
            case 3:
                record(*x, std::to_string(made++));
                break;
            default:
                if (x->childCount() < 3) r.scene.instantiate(*x, y);
                break;
        }
    };
    for (int i = 0; i < 40; ++i) make(i % 3 ? pick() : nullptr);
    GameObject& actors = r.scene.createObject("Actors");
    r.frame(1.0 / 60);

    for (int frame = 0; frame < 200; ++frame) {
        SCOPED_TRACE(frame);
        for (int i = 0; i < 3; ++i) change();
        std::erase_if(objects, [](const Ref<GameObject>& o) { return o.empty(); });
        if (objects.size() > 60)
            if (GameObject* doomed = pick()) r.scene.destroyImmediate(*doomed);
        // Actors start with the frame, then change the tree in the middle of its update pass.
        for (int i = 0; i < 3; ++i) actors.addComponent<Actor>().act = change;
        take();
        r.frame(1.0 / 60);
        const Strings ev = take();
        ASSERT_EQ(whoseHook(ev, "update"), oracle.atUpdate);
        // The late pass starts the recorders made during the update pass and sees every move.
        ASSERT_EQ(whoseHook(ev, "lateUpdate"), oracle.atLateUpdate);
        ASSERT_TRUE(oracle.keysRise) << "order keys rise along the tree";
        for (const auto& c : actors.components()) r.scene.destroy(*c);
    }
}

// Inserting again and again at one spot exhausts the room between two labels fastest; the
// list must relabel its neighbourhood and keep labels rising along it.
TEST(TreeOrderLabels, StayRisingThroughInsertsAtOneSpotAtTheFrontAndAtRandom) {
    using platform::TreeOrder;
    struct Case {
        const char* name;
        std::function<TreeOrder::Node(std::mt19937&, const std::vector<TreeOrder::Node>&)> at;
    };
    const Case cases[] = {
        {"after one node", [](std::mt19937&, const auto& nodes) { return nodes[0]; }},
        {"at the front", [](std::mt19937&, const auto&) { return TreeOrder::kNone; }},
        {"after a random node",
         [](std::mt19937& rng, const auto& nodes) { return nodes[rng() % nodes.size()]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(5);
        TreeOrder order;
        std::vector<TreeOrder::Node> nodes{order.insertAfter(TreeOrder::kNone, nullptr)};
        for (int i = 0; i < 5000; ++i) {
            nodes.push_back(order.insertAfter(c.at(rng, nodes), nullptr));
            if (i % 7 == 0) {  // and some go again
                const std::size_t k = 1 + rng() % (nodes.size() - 1);
                order.remove(nodes[k]);
                nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(k));
            }
        }
        std::size_t count = 0;
        std::uint64_t last = 0;
        for (TreeOrder::Node n = order.first(); n != TreeOrder::kNone; n = order.next(n)) {
            ASSERT_GT(order.label(n), last) << "at node " << count;
            last = order.label(n);
            ++count;
        }
        EXPECT_EQ(count, nodes.size());
    }
}

}  // namespace
}  // namespace platform::platform_test
