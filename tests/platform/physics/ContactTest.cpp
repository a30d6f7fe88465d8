#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestSupport.h"

namespace platform::physics_test {
namespace {

TEST(PhysicsContacts, BeginPersistEndStepByStep) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& trigger = boxAt(r, "T", {0, 0, 0}, glm::vec3(2.f), true);
    logOn(trigger, log);
    GameObject& mover = kinematic(sphereAt(r, "M", {5, 0, 0}, 0.5f));
    logOn(mover, log);  // a solid collider is told nothing

    struct Case {
        float x;
        Strings expected;
    };
    // The trigger spans x in [-1, 1]; the sphere's radius is 0.5.
    const Case cases[] = {
        {5.0f, {}},
        {1.2f, {"T enter M"}},
        {1.0f, {"T stay M"}},
        {0.0f, {"T stay M"}},
        {1.6f, {"T exit M"}},
        {1.6f, {}},
        {1.4f, {"T enter M"}},
        {1.5f, {"T exit M"}},  // only touching the face is no overlap
        {0.5f, {"T enter M"}},
    };
    int at = 0;
    for (const Case& c : cases) {
        mover.transform().setPosition({c.x, 0, 0});
        step(r);
        EXPECT_EQ(take(log), c.expected) << "step " << at << " at x = " << c.x;
        ++at;
    }
}

TEST(PhysicsContacts, APairMeetsOnlyWhenOneSideBelongsToAMovingBody) {
    struct Case {
        const char* name;
        // Builds the other side, somewhere away from the zone; returns the object the test
        // then moves into the zone by hand.
        std::function<GameObject&(Runtime&, Strings&)> make;
        Strings expected;
    };
    const Case cases[] = {
        {"a wall",
         [](Runtime& r, Strings&) -> GameObject& {
             return boxAt(r, "Wall", {5, 0, 0});
         },
         {}},
        {"a neighbouring static trigger",
         [](Runtime& r, Strings& log) -> GameObject& {
             GameObject& next = boxAt(r, "Next", {5, 0, 0}, glm::vec3(1.f), true);
             logOn(next, log);
             return next;
         },
         {}},
        {"the player's hand",
         [](Runtime& r, Strings& log) -> GameObject& {
             GameObject& player = r.scene.createObject("Player");
             player.addComponent<CharacterBody>();
             GameObject& model = r.scene.createObject("Model", &player);
             GameObject& hand = boxAt(r, "Hand", {0, 1, 0}, glm::vec3(1.f), true, &model);
             hand.setTag("Player");
             logOn(hand, log);
             player.transform().setPosition({5, 0, 0});
             return player;
         },
         {"Zone enter Hand", "Hand enter Zone", "Zone stay Hand", "Hand stay Zone"}},
        {"a kinematic body",
         [](Runtime& r, Strings&) -> GameObject& {
             return kinematic(boxAt(r, "Crate", {5, 0, 0}));
         },
         {"Zone enter Crate", "Zone stay Crate"}},
        {"a solid part of a kinematic body",
         [](Runtime& r, Strings&) -> GameObject& {
             GameObject& waiter = kinematic(r.scene.createObject("Waiter"));
             boxAt(r, "Tray", {0, 0, 0}, glm::vec3(1.f), false, &waiter);
             waiter.transform().setPosition({5, 0, 0});
             return waiter;
         },
         {"Zone enter Tray", "Zone stay Tray"}},
        {"a falling body",
         [](Runtime& r, Strings&) -> GameObject& {
             GameObject& coin = boxAt(r, "Coin", {5, 0.05f, 0}, {0.4f, 0.1f, 0.4f});
             coin.addComponent<Rigidbody>();
             return coin;
         },
         {"Zone enter Coin", "Zone stay Coin"}},
        {"a body switched off",
         [](Runtime& r, Strings&) -> GameObject& {
             GameObject& crate = kinematic(boxAt(r, "Crate", {5, 0, 0}));
             crate.getComponent<Rigidbody>()->setEnabled(false);
             return crate;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strings log;  // outlives the runtime: tearing the scene down still ends contacts
        Runtime r{quiet()};
        GameObject& zone = boxAt(r, "Zone", {0, 0, 0}, glm::vec3(2.f), true);
        logOn(zone, log);
        GameObject& other = c.make(r, log);
        step(r);
        EXPECT_EQ(take(log), Strings{}) << "apart";
        other.transform().setPosition(other.transform().position() - glm::vec3(5, 0, 0));
        step(r, 2);
        EXPECT_EQ(take(log), c.expected);
    }
}

TEST(PhysicsContacts, AStaticVolumeIsMeasuredAgainWhenItsParentMovesOrItsShapeChanges) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& stand = r.scene.createObject("Stand");
    GameObject& zone = boxAt(r, "Zone", {0, 0, 0}, glm::vec3(1.f), true, &stand);
    logOn(zone, log);
    kinematic(boxAt(r, "Crate", {3, 0, 0}, glm::vec3(0.5f)));
    step(r, 2);
    EXPECT_EQ(take(log), Strings{});
    stand.transform().setPosition({3, 0, 0});  // the zone moves with its parent
    step(r, 2);
    EXPECT_EQ(take(log), (Strings{"Zone enter Crate", "Zone stay Crate"}));
    stand.transform().setPosition({0, 0, 0});
    step(r);
    EXPECT_EQ(take(log), (Strings{"Zone exit Crate"}));
    auto& box = *zone.getComponent<BoxCollider>();
    box.size = {8, 1, 1};
    box.shapeChanged();
    step(r);
    EXPECT_EQ(take(log), (Strings{"Zone enter Crate"}));
}

// Overrides only the begin of a contact.
class EnterCounter : public Component {
  public:
    int enters = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
};

TEST(PhysicsContacts, PersistsGoOnlyToComponentsThatHandleThem) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& zone = boxAt(r, "Zone", {0, 0, 0}, glm::vec3(2.f), true);
    EnterCounter& counter = zone.addComponent<EnterCounter>();
    logOn(zone, log);
    kinematic(boxAt(r, "Crate", {0, 0, 0}));
    step(r, 4);
    EXPECT_EQ(take(log), (Strings{"Zone enter Crate", "Zone stay Crate", "Zone stay Crate",
                                  "Zone stay Crate"}));
    EXPECT_EQ(counter.enters, 1);
    EXPECT_FALSE(counter.handles(Component::Contact::Stay)) << "its empty default is not called";
    EXPECT_TRUE(counter.handles(Component::Contact::Enter));
    EXPECT_TRUE(zone.getComponent<ContactLog>()->handles(Component::Contact::Stay));
}

TEST(PhysicsContacts, TwoTriggersReportEachOtherButNotTheirOwnObject) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& t = boxAt(r, "T", {0, 0, 0}, glm::vec3(2.f), true);
    t.addComponent<BoxCollider>();  // a solid box on the trigger's own object
    logOn(t, log);
    GameObject& u = kinematic(boxAt(r, "U", {1, 0, 0}, glm::vec3(2.f), true));
    logOn(u, log);
    step(r);
    EXPECT_EQ(take(log), (Strings{"T enter U", "U enter T", "U enter T"}));
    step(r);
    EXPECT_EQ(take(log), (Strings{"T stay U", "U stay T", "U stay T"}));
    EXPECT_EQ(r.physics.contactCount(), 3u);
}

TEST(PhysicsContacts, EventsComeInTreeOrderOfTriggerThenOtherAndFollowReparenting) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& b = boxAt(r, "B", {0, 0, 0});
    GameObject& t2 = kinematic(boxAt(r, "T2", {0, 0, 0}, glm::vec3(2.f), true));
    GameObject& a = boxAt(r, "A", {0, 0, 0});
    GameObject& t1 = kinematic(boxAt(r, "T1", {0, 0, 0}, glm::vec3(2.f), true));
    logOn(t1, log);
    logOn(t2, log);
    step(r);
    EXPECT_EQ(take(log), (Strings{"T2 enter B", "T2 enter A", "T2 enter T1", "T1 enter B",
                                  "T1 enter T2", "T1 enter A"}));
    a.setParent(&b);  // A now comes right after B
    t1.setParent(&b);
    step(r);
    EXPECT_EQ(take(log), (Strings{"T1 stay B", "T1 stay A", "T1 stay T2", "T2 stay B", "T2 stay A",
                                  "T2 stay T1"}));
}

TEST(PhysicsContacts, EndsAreHandedOutBeforeBeginsAndPersists) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& b = kinematic(boxAt(r, "B", {9, 0, 0}));
    GameObject& t = boxAt(r, "T", {0, 0, 0}, glm::vec3(2.f), true);
    logOn(t, log);
    GameObject& a = kinematic(boxAt(r, "A", {0, 0, 0}));
    step(r);
    EXPECT_EQ(take(log), (Strings{"T enter A"}));
    a.transform().setPosition({9, 0, 0});
    b.transform().setPosition({0, 0, 0});
    step(r);
    // One carrier leaving while another arrives: the leave is seen first.
    EXPECT_EQ(take(log), (Strings{"T exit A", "T enter B"}));
}

TEST(PhysicsContacts, SwitchingASideOffEndsTheContactAtOnceAndOnAgainBeginsAnew) {
    struct Parts {
        GameObject* trigger;
        GameObject* holder;
        GameObject* other;
    };
    struct Case {
        const char* name;
        std::function<void(Parts&, bool on)> set;
    };
    const Case cases[] = {
        {"other object", [](Parts& s, bool on) { s.other->setActive(on); }},
        {"other's parent", [](Parts& s, bool on) { s.holder->setActive(on); }},
        {"other's collider",
         [](Parts& s, bool on) { s.other->getComponent<Collider>()->setEnabled(on); }},
        {"trigger object", [](Parts& s, bool on) { s.trigger->setActive(on); }},
        {"trigger's collider",
         [](Parts& s, bool on) { s.trigger->getComponent<Collider>()->setEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strings log;  // outlives the runtime: tearing the scene down still ends contacts
        Runtime r{quiet()};
        Parts s;
        s.trigger = &boxAt(r, "T", {0, 0, 0}, glm::vec3(2.f), true);
        logOn(*s.trigger, log);
        s.holder = &r.scene.createObject("Holder");
        s.other = &kinematic(boxAt(r, "M", {0, 0, 0}, glm::vec3(1.f), false, s.holder));
        step(r, 2);
        EXPECT_EQ(take(log), (Strings{"T enter M", "T stay M"}));

        c.set(s, false);
        EXPECT_EQ(take(log), (Strings{"T exit M"})) << "the end is sent when it happens";
        EXPECT_EQ(r.physics.contactCount(), 0u);
        step(r, 3);
        EXPECT_EQ(take(log), Strings{});

        c.set(s, true);
        EXPECT_EQ(take(log), Strings{});
        step(r, 2);
        EXPECT_EQ(take(log), (Strings{"T enter M", "T stay M"}));
    }
}

TEST(PhysicsContacts, DestroyingOthersFromAStayHandlerEndsTheirContactsWithThemWhole) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& t = boxAt(r, "T", {0, 0, 0}, glm::vec3(2.f), true);
    ContactLog& handler = logOn(t, log);
    GameObject& m1 = kinematic(boxAt(r, "M1", {0, 0, 0}));
    GameObject& m2 = kinematic(boxAt(r, "M2", {0, 0, 0}));
    step(r);
    take(log);
    handler.action = [&](const std::string& kind, Collider& other) {
        if (kind != "stay" || other.gameObject().name() != "M1") return;
        r.scene.destroy(m1);
        r.scene.destroy(m2);
    };
    step(r);
    // M2 waits to be destroyed, so it gets no persist; both ends come as they leave the tree.
    EXPECT_EQ(take(log), (Strings{"T stay M1", "T exit M1", "T exit M2"}));
    EXPECT_EQ(r.physics.contactCount(), 0u);
    EXPECT_EQ(r.scene.find("M1"), nullptr);
    step(r, 2);
    EXPECT_EQ(take(log), Strings{});
}

TEST(PhysicsContacts, DestroyingTheOtherAtOnceStopsTheRestOfTheDispatch) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& t = boxAt(r, "T", {0, 0, 0}, glm::vec3(2.f), true);
    ContactLog& first = logOn(t, log);
    logOn(t, log);
    kinematic(boxAt(r, "M", {0, 0, 0}));
    step(r);
    take(log);
    first.action = [&](const std::string& kind, Collider& other) {
        if (kind == "stay") r.scene.destroyImmediate(other.gameObject());
    };
    step(r);
    // The end reaches both handlers during the first one's call; the second never sees a
    // persist for a collider that is gone.
    EXPECT_EQ(take(log), (Strings{"T stay M", "T exit M", "T exit M"}));
    EXPECT_EQ(r.physics.contactCount(), 0u);
}

TEST(PhysicsContacts, DestroyingTheTriggersOwnObjectFromItsHandler) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& t = kinematic(boxAt(r, "T", {0, 0, 0}, glm::vec3(2.f), true));
    ContactLog& handler = logOn(t, log);
    // Both inside the trigger, apart from each other.
    GameObject& m1 = boxAt(r, "M1", {-0.7f, 0, 0}, glm::vec3(0.4f), true);
    logOn(m1, log);
    boxAt(r, "M2", {0.7f, 0, 0}, glm::vec3(0.4f));
    step(r);
    take(log);
    handler.action = [&](const std::string& kind, Collider& other) {
        if (kind == "stay" && other.gameObject().name() == "M1") r.scene.destroy(t);
    };
    step(r);
    // T waits to be destroyed, so neither side hears a persist for it any more; its ends go
    // out, to both triggers, as it leaves the tree.
    EXPECT_EQ(take(log), (Strings{"T stay M1", "T exit M1", "T exit M2", "M1 exit T"}));
    EXPECT_EQ(r.physics.contactCount(), 0u);
    step(r);
    EXPECT_EQ(take(log), Strings{});
}

TEST(PhysicsContacts, AHandlerThatReparentsTheOtherKeepsTheContactWhereItIs) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& t = boxAt(r, "T", {0, 0, 0}, glm::vec3(2.f), true);
    ContactLog& handler = logOn(t, log);
    GameObject& carrier = r.scene.createObject("Carrier");
    carrier.transform().setPosition({20, 0, 0});
    kinematic(boxAt(r, "Coin", {0, 0, 0}));
    handler.action = [&](const std::string& kind, Collider& other) {
        if (kind == "enter") other.gameObject().setParent(&carrier);  // keeps its world pose
    };
    step(r, 3);
    EXPECT_EQ(take(log), (Strings{"T enter Coin", "T stay Coin", "T stay Coin"}));
    carrier.transform().setPosition({40, 0, 0});
    step(r, 2);
    EXPECT_EQ(take(log), (Strings{"T exit Coin"}));
}

TEST(PhysicsContacts, TurningATriggerSolidEndsItsReportsAndTheOtherWayRound) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& t = boxAt(r, "T", {0, 0, 0}, glm::vec3(2.f), true);
    logOn(t, log);
    GameObject& m = kinematic(boxAt(r, "M", {0, 0, 0}));
    logOn(m, log);
    step(r);
    EXPECT_EQ(take(log), (Strings{"T enter M"}));
    m.getComponent<Collider>()->isTrigger = true;
    step(r);
    EXPECT_EQ(take(log), (Strings{"T stay M", "M enter T"}));
    t.getComponent<Collider>()->isTrigger = false;
    step(r);
    EXPECT_EQ(take(log), (Strings{"T exit M", "M stay T"}));
}

TEST(PhysicsContacts, OnlyActiveEnabledComponentsHearBeginsAndPersists) {
    Strings log;  // outlives the runtime: tearing the scene down still ends contacts
    Runtime r{quiet()};
    GameObject& t = boxAt(r, "T", {0, 0, 0}, glm::vec3(2.f), true);
    ContactLog& handler = logOn(t, log);
    kinematic(boxAt(r, "M", {0, 0, 0}));
    step(r);
    handler.setEnabled(false);
    step(r, 2);
    handler.setEnabled(true);
    step(r);
    // The contact held all along: no second begin after the handler came back.
    EXPECT_EQ(take(log), (Strings{"T enter M", "T stay M"}));
}

}  // namespace
}  // namespace platform::physics_test
