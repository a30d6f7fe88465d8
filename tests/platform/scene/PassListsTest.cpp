#include <memory>

#include "platform/PlatformTestSupport.h"

namespace platform::platform_test {
namespace {

using Hook = Component::Hook;
using Contact = Component::Contact;

class UpdateOnly : public Component {
    // Private overrides are still found: only the hook that is declared counts.
  private:
    void update() override {}
};
class LateBase : public Component {
  public:
    void lateUpdate() override {}
};
class LateThroughBase : public LateBase {};
class StayOnly : public Component {
  public:
    void onTriggerStay(Collider&) override {}
};
// Overloads the name: it cannot be told apart from an override, so it is called.
class OverloadedFixed : public Component {
  public:
    void fixedUpdate() override {}
    void fixedUpdate(int) {}
};
class Plain : public Component {};  // not registered
struct Priced {
    virtual ~Priced() = default;
    virtual int price() const = 0;
};
class PricedLate : public LateBase, public Priced {
  public:
    int price() const override { return 7; }
};

class PassLists : public CoreTest {
  protected:
    PassLists() {
        auto& reg = ComponentRegistry::instance();
        reg.add<UpdateOnly>("PassUpdateOnly");
        reg.add<LateThroughBase>("PassLateThroughBase");
        reg.add<StayOnly>("PassStayOnly");
        reg.add<OverloadedFixed>("PassOverloadedFixed");
        reg.add<PricedLate>("PassPricedLate");
    }
};

bool listed(const Scene& scene, Hook hook, const Component& c) {
    for (const Component* x : scene.hookList(hook))
        if (x == &c) return true;
    return false;
}

TEST_F(PassLists, APassListsOnlyTheComponentsThatOverrideItsHook) {
    struct Case {
        const char* name;
        std::function<Component&(GameObject&)> add;
        bool fixed, update, late;
        bool enter, stay, exit;
    };
    const Case cases[] = {
        {"update only, privately",
         [](GameObject& o) -> Component& { return o.addComponent<UpdateOnly>(); }, false, true,
         false, false, false, false},
        {"late update from a base",
         [](GameObject& o) -> Component& { return o.addComponent<LateThroughBase>(); }, false,
         false, true, false, false, false},
        {"a contact hook and no frame hook",
         [](GameObject& o) -> Component& { return o.addComponent<StayOnly>(); }, false, false,
         false, false, true, false},
        {"an overloaded name",
         [](GameObject& o) -> Component& { return o.addComponent<OverloadedFixed>(); }, true, false,
         false, false, false, false},
        {"every frame hook", [](GameObject& o) -> Component& { return record(o, "r"); }, true, true,
         true, false, false, false},
        {"made as its base type: asked for every hook",
         [](GameObject& o) -> Component& {
             return o.addComponent(std::make_unique<StayOnly>(), nullptr);
         },
         true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = r.scene.createObject("O");
        Component& comp = c.add(o);
        EXPECT_EQ(listed(r.scene, Hook::FixedUpdate, comp), c.fixed);
        EXPECT_EQ(listed(r.scene, Hook::Update, comp), c.update);
        EXPECT_EQ(listed(r.scene, Hook::LateUpdate, comp), c.late);
        EXPECT_EQ(comp.handles(Contact::Enter), c.enter);
        EXPECT_EQ(comp.handles(Contact::Stay), c.stay);
        EXPECT_EQ(comp.handles(Contact::Exit), c.exit);

        if (comp.type()) {  // a clone is made by its registered type
            GameObject& copy = r.scene.instantiate(o);
            EXPECT_EQ(listed(r.scene, Hook::Update, *copy.components()[0]), c.update);
        }

        o.setActive(false);
        EXPECT_FALSE(listed(r.scene, Hook::FixedUpdate, comp) ||
                     listed(r.scene, Hook::Update, comp) || listed(r.scene, Hook::LateUpdate, comp))
            << "an object switched off leaves every list";
        EXPECT_NO_THROW(r.scene.validate());
        r.scene.clear();
    }
}

// A started component switched on during a pass at a place the pass has not reached yet is
// visited by it; one switched off ahead of the cursor is not; nothing is seen twice.
TEST_F(PassLists, SwitchingDuringAPassFollowsTheCursor) {
    class Switcher : public Component {
      public:
        std::function<void()> act;
        void update() override {
            events().push_back("S.update");
            if (act) std::exchange(act, nullptr)();
        }
    };
    GameObject& a = r.scene.createObject("A");
    record(a, "A");
    GameObject& s = r.scene.createObject("S");
    Switcher& switcher = s.addComponent<Switcher>();
    GameObject& b = r.scene.createObject("B");
    Recorder& rb = record(b, "B");
    GameObject& c = r.scene.createObject("C");
    record(c, "C");
    r.frame(1.0 / 60);  // everything starts
    rb.setEnabled(false);

    auto updates = [&] {
        take();
        r.frame(1.0 / 60);
        return whoseHook(take(), "update");
    };
    switcher.act = [&] { rb.setEnabled(true); };
    EXPECT_EQ(updates(), (Strings{"A", "S", "B", "C"}));
    switcher.act = [&] {
        a.setActive(false);  // behind the cursor
        c.setActive(false);  // ahead of it
    };
    EXPECT_EQ(updates(), (Strings{"A", "S", "B"}));
    switcher.act = [&] {
        a.setActive(true);
        c.setActive(true);
    };
    EXPECT_EQ(updates(), (Strings{"S", "B", "C"}));
    EXPECT_EQ(updates(), (Strings{"A", "S", "B", "C"}));
    EXPECT_NO_THROW(r.scene.validate());
}

// Lookups by type answer from a table kept with each registered type; the answers must be
// those of a cast, for bases, interfaces and unrelated types, registered or not, asked in
// any order.
TEST_F(PassLists, LookupsByTypeFindBasesAndInterfacesOnly) {
    GameObject& o = r.scene.createObject("O");
    o.addComponent<UpdateOnly>();
    PricedLate& priced = o.addComponent<PricedLate>();
    Plain& unregistered = o.addComponent<Plain>();
    for (int round = 0; round < 2; ++round) {  // the second round reads the kept answers
        SCOPED_TRACE(round);
        EXPECT_EQ(o.getComponent<LateBase>(), &priced);
        ASSERT_NE(o.getComponent<Priced>(), nullptr);
        EXPECT_EQ(o.getComponent<Priced>()->price(), 7);
        EXPECT_EQ(o.getComponent<LateThroughBase>(), nullptr);
        EXPECT_EQ(o.getComponent<Plain>(), &unregistered);
        EXPECT_EQ(o.getComponents<Component>().size(), 3u);
        EXPECT_EQ(o.getComponents<LateBase>(), (std::vector<LateBase*>{&priced}));
    }
    GameObject& other = r.scene.createObject("Other");
    other.addComponent<LateThroughBase>();
    EXPECT_NE(other.getComponent<LateBase>(), nullptr);
    EXPECT_EQ(other.getComponent<Priced>(), nullptr);
}

}  // namespace
}  // namespace platform::platform_test
