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

// Components that override one frame hook only, so each pass has a list of its own.
class UpdateOnly : public Component {
  public:
    std::string label;
    void update() override { events().push_back(label + ".update"); }
    static void describe(Fields<UpdateOnly>& f) { f.field("label", &UpdateOnly::label); }
};
class LateOnly : public Component {
  public:
    std::string label;
    void lateUpdate() override { events().push_back(label + ".lateUpdate"); }
    static void describe(Fields<LateOnly>& f) { f.field("label", &LateOnly::label); }
};

// Notes the update order it expects, from a walk of the tree, before anything else updates:
// it is the first component of the first root, and nothing is ever placed before it.
class Oracle : public Component {
  public:
    Strings atUpdate, atLateUpdate;
    bool keysRise = true;
    void update() override { expect(atUpdate, false); }
    void lateUpdate() override { expect(atLateUpdate, true); }

  private:
    void expect(Strings& expected, bool late) {
        expected.clear();
        std::uint64_t last = 0;
        rt().scene.visit([&](GameObject& o) {
            for (const auto& c : o.components()) {
                const std::uint64_t key = rt().scene.orderKey(*c);
                keysRise = keysRise && key > last;
                last = key;
                if (!c->isActiveAndEnabled() || o.pendingDestroy()) continue;
                if (auto* rec = dynamic_cast<Recorder*>(c.get()))
                    expected.push_back(rec->label);
                else if (auto* u = dynamic_cast<UpdateOnly*>(c.get()); u && !late)
                    expected.push_back(u->label);
                else if (auto* l = dynamic_cast<LateOnly*>(c.get()); l && late)
                    expected.push_back(l->label);
            }
        });
    }
};

// The same random re-parenting, cloning, adding and destroying, in and out of passes, as the
// game does with items and coins; every pass must still visit exactly the tree of its start.
TEST_F(TreeOrder, RandomTreeChangesKeepEveryPassInTreeOrder) {
    std::mt19937 rng(11);
    ComponentRegistry::instance().add<UpdateOnly>("TreeUpdateOnly");
    ComponentRegistry::instance().add<LateOnly>("TreeLateOnly");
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
                if (rng() % 3 == 0)
                    record(*x, std::to_string(made++));
                else if (rng() % 2)
                    x->addComponent<UpdateOnly>().label = std::to_string(made++);
                else
                    x->addComponent<LateOnly>().label = std::to_string(made++);
                break;
            default:
                if (x->childCount() < 3) r.scene.instantiate(*x, y);
                break;
        }
    };
    for (int i = 0; i < 40; ++i) make(i % 3 ? pick() : nullptr);
    GameObject& actors = r.scene.createObject("Actors");
    std::vector<Ref<GameObject>> switchedOff;
    r.frame(1.0 / 60);

    for (int frame = 0; frame < 200; ++frame) {
        SCOPED_TRACE(frame);
        for (int i = 0; i < 3; ++i) change();
        std::erase_if(objects, [](const Ref<GameObject>& o) { return o.empty(); });
        if (objects.size() > 60)
            if (GameObject* doomed = pick()) r.scene.destroyImmediate(*doomed);
        if (frame % 2) {
            // Every other frame, between frames instead of moves during the pass (a move out
            // from under a switched-off parent would switch things on in the middle of it):
            // an object switched off for the frame, a component disabled or enabled, an object
            // waiting to be destroyed at the end of the frame (it gets no more ticks).
            if (GameObject* x = pick()) {
                x->setActive(false);
                switchedOff.emplace_back(x);
            }
            if (GameObject* x = pick(); x && !x->components().empty()) {
                Component& c = *x->components()[rng() % x->components().size()];
                c.setEnabled(!c.enabled());
            }
            if (GameObject* x = pick(); x && frame % 10 == 9) r.scene.destroy(*x);
        } else {
            for (const auto& x : switchedOff)
                if (x) x->setActive(true);
            switchedOff.clear();
            // Actors start with the frame, then change the tree in the middle of its update.
            for (int i = 0; i < 3; ++i) actors.addComponent<Actor>().act = change;
        }
        take();
        r.frame(1.0 / 60);
        const Strings ev = take();
        ASSERT_EQ(whoseHook(ev, "update"), oracle.atUpdate);
        // The late pass starts the recorders made during the update pass and sees every move.
        ASSERT_EQ(whoseHook(ev, "lateUpdate"), oracle.atLateUpdate);
        ASSERT_TRUE(oracle.keysRise) << "order keys rise along the tree";
        ASSERT_NO_THROW(r.scene.validate());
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
