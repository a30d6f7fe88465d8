/*
 * The order and number of hook calls in a component's life are checked here, from awake through
 * start and the ticks to onDestroy. Recorders write "label.hook" strings to a shared log, and a
 * test performs one action, drains the log with take() and compares it with the expected list.
 * Since take() empties the log, each comparison covers just what happened since the previous one.
 * Trees are built either live in the scene or detached and then cloned in, as hooks run only once
 * a tree is part of the scene.
 */
#include <functional>
#include <memory>

#include "platform/PlatformTestSupport.h"

namespace platform::platform_test {
namespace {

using Lifecycle = CoreTest;

// A detached tree (like a loaded template): root and child recorded, plus an inactive child.
std::unique_ptr<GameObject> templateTree() {
    auto root = std::make_unique<GameObject>("T");
    record(*root, "root");
    GameObject& child = root->addChild(std::make_unique<GameObject>("C"));
    record(child, "child");
    // Has a Recorder although it is switched off, so that a hook reaching it too early would show
    // up in the log.
    GameObject& off = root->addChild(std::make_unique<GameObject>("Off"));
    off.setActive(false);
    record(off, "off");
    return root;
}

TEST_F(Lifecycle, AnActiveCloneIsAwokenAndEnabledBeforeInstantiateReturns) {
    auto tmpl = templateTree();
    EXPECT_TRUE(events().empty()) << "a tree outside the scene gets no lifecycle calls";

    GameObject& copy = r.scene.instantiate(*tmpl);
    // Parents come before children, and each object gets its awake and onEnable as a pair before
    // the next one is visited. There is no "off" entry, as its own flag is false.
    EXPECT_EQ(take(), (Strings{"root.awake", "root.onEnable", "child.awake", "child.onEnable"}));

    r.frame(1.0 / 60);
    // Running a frame must not awaken an inactive object; only switching it on does, and then
    // within the setActive call itself.
    EXPECT_EQ(countOf(events(), "off.awake"), 0);
    take();
    copy.find("Off")->setActive(true);
    EXPECT_EQ(take(), (Strings{"off.awake", "off.onEnable"}));
}

// One flag anywhere up the chain is enough to hold back awake, whether it sits on the clone's root
// or on the parent it is placed under. The clone keeps the template's inactive flag.
TEST_F(Lifecycle, AnInactiveCloneWaitsUntilItIsSwitchedOn) {
    struct Case {
        const char* name;
        bool templateActive;
        bool parentActive;
    };
    for (const Case& c :
         {Case{"inactive template", false, true}, Case{"under an inactive parent", true, false}}) {
        SCOPED_TRACE(c.name);
        auto tmpl = templateTree();
        tmpl->setActive(c.templateActive);
        GameObject& parent = r.scene.createObject("Parent");
        parent.setActive(c.parentActive);
        GameObject& copy = r.scene.instantiate(*tmpl, &parent);
        r.frames(2, 1.0 / 60);
        EXPECT_TRUE(take().empty());

        (c.templateActive ? parent : copy).setActive(true);
        // The wake-up is the same as for a clone that was active from the beginning, and the
        // inactive "Off" child is still left out.
        EXPECT_EQ(take(),
                  (Strings{"root.awake", "root.onEnable", "child.awake", "child.onEnable"}));
        // The copy hangs under this parent, so both cases clean up everything with one call.
        r.scene.destroyImmediate(parent);
        take();
    }
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstTickOfEitherKind) {
    // 1/60 s frames tick update first; 0.05 s frames run fixed steps before the first update.
    for (double dt : {1.0 / 60, 0.05}) {
        SCOPED_TRACE(dt);
        GameObject& o = r.scene.createObject("A");
        record(o, "a");
        // Drops awake and onEnable, which have already run when the Recorder was added, so start
        // must be the first entry of the next log.
        take();
        r.frames(5, dt);
        const Strings ev = take();
        ASSERT_FALSE(ev.empty());
        EXPECT_EQ(ev.front(), "a.start");
        EXPECT_EQ(countOf(ev, "a.start"), 1);
        EXPECT_EQ(countOf(ev, "a.update"), 5);
        // Five frames of 1/60 s make about 0.083 s, which has to contain at least one fixed step;
        // the exact number is left open because it depends on the step length.
        EXPECT_GT(countOf(ev, "a.fixedUpdate"), 0);
        r.scene.destroyImmediate(o);
        take();
    }
}

// Creates a recorded object from inside one hook, once.
class Spawner : public Component {
  public:
    enum class When { Awake, Start, FixedUpdate, Update, LateUpdate };
    When when = When::Update;
    bool addToSelf = false;
    void awake() override { maybe(When::Awake); }
    void start() override { maybe(When::Start); }
    void fixedUpdate() override { maybe(When::FixedUpdate); }
    void update() override { maybe(When::Update); }
    void lateUpdate() override { maybe(When::LateUpdate); }

  private:
    void maybe(When w) {
        if (w != when || done_) return;
        done_ = true;
        // The two forms disturb a running pass in different ways: one lengthens the component list
        // of the object being visited, the other adds a new root to the scene.
        if (addToSelf) {
            record(gameObject(), "s");
        } else {
            record(rt().scene.createObject("Spawned"), "s");
        }
    }
    bool done_ = false;
};

// Whichever hook does the spawning, the new Recorder must go through awake, onEnable and start, in
// that order, before it sees a tick.
TEST_F(Lifecycle, AComponentCreatedDuringAPassStartsBeforeItsFirstTick) {
    using W = Spawner::When;
    for (W when : {W::Awake, W::Start, W::FixedUpdate, W::Update, W::LateUpdate}) {
        for (bool addToSelf : {false, true}) {
            SCOPED_TRACE(testing::Message() << "hook " << int(when) << " addToSelf " << addToSelf);
            GameObject& o = r.scene.createObject("Spawner");
            // Set before the component is live, so a spawn in awake is seen too.
            auto sp = std::make_unique<Spawner>();
            sp->when = when;
            sp->addToSelf = addToSelf;
            o.addComponent(std::move(sp), nullptr);
            r.frames(4, 0.05);
            const Strings ev = only(take(), "s");
            // Protects the indexing below: three set-up hooks and at least one tick.
            ASSERT_GE(ev.size(), 4u);
            EXPECT_EQ(ev[0], "s.awake");
            EXPECT_EQ(ev[1], "s.onEnable");
            EXPECT_EQ(ev[2], "s.start");
            EXPECT_EQ(countOf(ev, "s.start"), 1);
            // Of the four frames, the first may bring no update: something spawned in lateUpdate
            // comes after that frame's update pass. This leaves three.
            EXPECT_GE(countOf(ev, "s.update"), 3);
            r.scene.clear();
            take();
        }
    }
}

TEST_F(Lifecycle, SwitchingAncestorsAndEnabledFlagsRunsEnableAndDisable) {
    GameObject& p = r.scene.createObject("P");
    GameObject& c = r.scene.createObject("C", &p);
    Recorder& rec = record(c, "c");
    GameObject& other = r.scene.createObject("Other");
    // Inactive from the outset, so that moving C under it later acts like switching off a parent.
    other.setActive(false);
    r.frame(1.0 / 60);
    take();

    struct Step {
        const char* name;
        std::function<void()> act;
        Strings expected;
    };
    // Each step starts from the state the one before it left behind, so their order matters and a
    // new step must restore what later ones rely on. A hook fires only when the combined state
    // flips, that is the component's enabled flag together with the active flags of its object and
    // all ancestors. With C itself off, toggling P changes nothing and the expected list is empty.
    const Step steps[] = {
        {"parent off", [&] { p.setActive(false); }, {"c.onDisable"}},
        {"parent off again", [&] { p.setActive(false); }, {}},
        {"parent on", [&] { p.setActive(true); }, {"c.onEnable"}},
        {"self off", [&] { c.setActive(false); }, {"c.onDisable"}},
        {"parent off while self off", [&] { p.setActive(false); }, {}},
        {"parent on while self off", [&] { p.setActive(true); }, {}},
        {"self on", [&] { c.setActive(true); }, {"c.onEnable"}},
        {"component disabled", [&] { rec.setEnabled(false); }, {"c.onDisable"}},
        {"parent cycled while disabled",
         [&] {
             p.setActive(false);
             p.setActive(true);
         },
         {}},
        {"component enabled", [&] { rec.setEnabled(true); }, {"c.onEnable"}},
        {"enabled while the parent is off",
         [&] {
             p.setActive(false);
             // The parent is already off, so flipping the enabled flag twice stays silent; the
             // single onDisable comes from the parent.
             rec.setEnabled(false);
             rec.setEnabled(true);
         },
         {"c.onDisable"}},
        {"parent back on", [&] { p.setActive(true); }, {"c.onEnable"}},
        {"moved under an inactive object", [&] { c.setParent(&other); }, {"c.onDisable"}},
        {"moved back to the roots", [&] { c.setParent(nullptr); }, {"c.onEnable"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(take(), s.expected);
    }
}

TEST_F(Lifecycle, ADisabledComponentIsAwokenButNotStartedOrTickedUntilEnabled) {
    auto tmpl = std::make_unique<GameObject>("T");
    // Disables the component and not its object. Awake depends on the object being active, while
    // onEnable, start and the ticks also need the component to be enabled.
    record(*tmpl, "d").setEnabled(false);
    GameObject& copy = r.scene.instantiate(*tmpl);
    r.frames(3, 0.05);
    EXPECT_EQ(take(), (Strings{"d.awake"}));

    copy.getComponent<Recorder>()->setEnabled(true);
    EXPECT_EQ(take(), (Strings{"d.onEnable"}));
    // Enabling gives onEnable at once, but start waits for the next frame and comes ahead of its
    // ticks.
    r.frame(0.05);
    const Strings ev = take();
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev.front(), "d.start");
}

// The order is depth first: an object's components in the order they were added, then its
// children, then the next sibling. Moving an object must change the very next pass.
TEST_F(Lifecycle, UpdatesVisitObjectsInTreeOrder) {
    GameObject& a = r.scene.createObject("A");
    record(a, "A");
    record(a, "A#2");
    GameObject& a1 = r.scene.createObject("A1", &a);
    record(a1, "A1");
    GameObject& a2 = r.scene.createObject("A2", &a);
    record(a2, "A2");
    record(r.scene.createObject("A2a", &a2), "A2a");
    GameObject& b = r.scene.createObject("B");
    record(b, "B");
    r.frame(1.0 / 60);

    auto updates = [&] {
        // Drops what was logged before, including the start calls of the first frame, so that the
        // result covers one frame only.
        take();
        r.frame(1.0 / 60);
        return whoseHook(take(), "update");
    };
    EXPECT_EQ(updates(), (Strings{"A", "A#2", "A1", "A2", "A2a", "B"}));
    // B leaves the roots and is now visited right after A1, ahead of A1's sibling A2.
    b.setParent(&a1);
    EXPECT_EQ(updates(), (Strings{"A", "A#2", "A1", "B", "A2", "A2a"}));
    a.setParent(&b);  // refused: B is below A
    // A1 takes B along and goes to the end of the roots, so the pair now follows the whole of A's
    // tree.
    a1.setParent(nullptr);
    EXPECT_EQ(updates(), (Strings{"A", "A#2", "A2", "A2a", "A1", "B"}));
}

TEST_F(Lifecycle, OnDestroyRunsOnceAfterOnDisable) {
    GameObject& o = r.scene.createObject("O");
    Recorder& rec = record(o, "o");
    r.frame(1.0 / 60);
    take();
    // Asks three times, twice for the object and once for its component, while the first request
    // is still pending. The repeats must not add hook calls.
    r.scene.destroy(o);
    r.scene.destroy(o);
    r.scene.destroy(rec);
    r.frame(1.0 / 60);
    const Strings ev = take();
    EXPECT_EQ(countOf(ev, "o.onDisable"), 1);
    EXPECT_EQ(countOf(ev, "o.onDestroy"), 1);
    // The object still ticks in this last frame, so the log holds more than the two teardown
    // hooks; what counts is that nothing follows onDestroy.
    EXPECT_EQ(ev.back(), "o.onDestroy");
    EXPECT_EQ(r.scene.objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    GameObject& o = r.scene.createObject("O");
    Recorder& a = record(o, "a");
    record(o, "b");
    r.frame(1.0 / 60);
    take();
    r.scene.destroy(a);
    r.frame(1.0 / 60);
    // It ticks to the end of this tick, then goes.
    const Strings ev = only(take(), "a");
    // The comparison below steps back two entries from the end, which needs at least that many.
    ASSERT_GE(ev.size(), 2u);
    EXPECT_EQ(Strings(ev.end() - 2, ev.end()), (Strings{"a.onDisable", "a.onDestroy"}));
    r.frame(1.0 / 60);
    const Strings next = take();
    EXPECT_TRUE(only(next, "a").empty());
    EXPECT_EQ(countOf(next, "b.update"), 1);
    // The transform is not counted in this list, so the remaining Recorder is the single entry,
    // and getComponent now finds "b" where "a" used to come first.
    ASSERT_EQ(o.components().size(), 1u);
    EXPECT_EQ(o.getComponent<Recorder>()->label, "b");
}

}  // namespace
}  // namespace platform::platform_test
