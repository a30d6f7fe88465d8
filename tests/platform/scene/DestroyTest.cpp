/*
 * These tests pin down when destroyed objects and components really go: at the end of the tick,
 * after a delay in scaled time, or at once. Each one holds Ref handles, which turn empty when
 * their target dies, and compares them with the hook calls logged by Recorder components. Small
 * helper components call destroy or setParent from inside hooks, to show that a pass or a teardown
 * already under way survives it. Tests drain the log with take() before the step they measure, so
 * that earlier events do not count.
 */
#include <memory>

#include "platform/PlatformTestSupport.h"

namespace platform::platform_test {
namespace {

using Destroy = CoreTest;

TEST_F(Destroy, RefsGoEmptyAtTheEndOfTheTickAndStayEmptyWhenTheSlotIsReused) {
    // Takes one handle of each kind, object, transform and component, because all three must
    // expire together.
    GameObject& o = r.scene.createObject("O");
    Ref<GameObject> obj(o);
    Ref<Transform> tr(o.transform());
    Ref<Recorder> rec(record(o, "o"));
    r.frame(1.0 / 60);

    r.scene.destroy(o);
    EXPECT_FALSE(obj.empty()) << "the object stays until the end of the tick";
    r.frame(1.0 / 60);
    EXPECT_TRUE(obj.empty());
    EXPECT_TRUE(tr.empty());
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(r.scene.find("O"), nullptr);

    // New objects take the freed slots; the stale ids must not resolve to them.
    bool reused = false;
    // Each round offers three fresh ids, and a match of any of them with any of the three old slot
    // indices will do. The loop stops at the first match, after at most 16 rounds.
    for (int i = 0; i < 16 && !reused; ++i) {
        GameObject& n = r.scene.createObject("N");
        Recorder& nr = record(n, "n");
        for (ObjectId id : {n.id(), n.transform().id(), nr.id()})
            reused = reused || id.index == obj.id().index || id.index == tr.id().index ||
                     id.index == rec.id().index;
    }
    // Without a reused slot the checks below would prove nothing, since a handle to an untouched
    // slot is empty anyway.
    ASSERT_TRUE(reused);
    EXPECT_TRUE(obj.empty());
    EXPECT_TRUE(tr.empty());
    EXPECT_TRUE(rec.empty());
}

TEST_F(Destroy, ADelayedDestroyWaitsForThatMuchScaledTime) {
    struct Case {
        double timeScale;
        int warmupFrames;  // frames run before destroy is asked for
        double delay;
        int framesAlive;  // frames of 1/60 s after the call with the object still there
    };
    // The object goes in the frame whose scaled time reaches the delay, so framesAlive is delay *
    // 60 / timeScale - 1. At scale 0.5 a delay of 1 s takes 120 frames, leaving 119 alive; at
    // scale 2 it takes 30, leaving 29. A delay of 0 means the very next frame. For 0.1f, six
    // frames must suffice although the float is slightly above 0.1, so a plain comparison of times
    // would come one frame late.
    const Case cases[] = {
        {1.0, 0, 1.0, 59},
        {1.0, 30, 0.5, 29},
        {0.5, 0, 1.0, 119},
        {2.0, 6, 1.0, 29},
        {1.0, 10, 0.0, 0},
        // Delays given as floats are a hair longer than the frames that reach them.
        {1.0, 3, 0.1f, 5},
        {1.0, 0, 0.3f, 17},
        {1.0, 7, 1.1f, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " warmup " << c.warmupFrames
                                        << " delay " << c.delay);
        // A fresh Runtime per case starts its clock anew, so the warmup frames alone decide the
        // time at which destroy is called. They show that the delay counts from the call and not
        // from the start of the clock.
        Runtime rt2(quiet());
        rt2.time.timeScale = c.timeScale;
        rt2.frames(c.warmupFrames, 1.0 / 60);
        GameObject& o = rt2.scene.createObject("O");
        Ref<GameObject> ref(o);
        rt2.scene.destroy(o, c.delay);
        rt2.frames(c.framesAlive, 1.0 / 60);
        EXPECT_FALSE(ref.empty()) << "destroyed too early";
        rt2.frame(1.0 / 60);
        EXPECT_TRUE(ref.empty()) << "destroyed too late";
    }
}

TEST_F(Destroy, NoDelayedDestroyAtTimeScaleZero) {
    GameObject& o = r.scene.createObject("O");
    Ref<GameObject> ref(o);
    r.scene.destroy(o, 0.5);
    // Set after the call, so the delay cannot have been turned into a fixed amount of real time:
    // the 120 frames below last 2 s, four times the delay, and must not use up any of it.
    r.time.timeScale = 0;
    r.frames(120, 1.0 / 60);
    EXPECT_FALSE(ref.empty());
    r.time.timeScale = 1;
    // At 1/60 s a frame, 0.5 s is 30 frames; the extra one leaves room for rounding.
    r.frames(31, 1.0 / 60);
    EXPECT_TRUE(ref.empty());
}

TEST_F(Destroy, DestroyingAParentTakesItsChildren) {
    GameObject& p = r.scene.createObject("P");
    GameObject& c = r.scene.createObject("C", &p);
    GameObject& g = r.scene.createObject("G", &c);
    GameObject& keep = r.scene.createObject("Keep");
    record(p, "p");
    record(c, "c");
    Ref<Recorder> gr(record(g, "g"));
    record(keep, "keep");
    Ref<GameObject> child(c);
    r.frame(1.0 / 60);
    take();

    r.scene.destroy(p);
    r.frame(1.0 / 60);
    const Strings ev = take();
    EXPECT_TRUE(child.empty());
    EXPECT_TRUE(gr.empty());
    for (const char* l : {"p", "c", "g"}) {
        // Exactly one of each per level: the children are torn down through their parent and must
        // not be visited a second time on their own.
        EXPECT_EQ(countOf(ev, std::string(l) + ".onDisable"), 1) << l;
        EXPECT_EQ(countOf(ev, std::string(l) + ".onDestroy"), 1) << l;
    }
    EXPECT_EQ(countOf(ev, "keep.onDestroy"), 0);
    // Only Keep is left, so P, C and G have also left the scene's count.
    EXPECT_EQ(r.scene.objectCount(), 1u);
}

// Destroys an object from inside one of its hooks.
class Destroyer : public Component {
  public:
    // The test traces print these as numbers, from 0 for Awake to 7 for OnDestroy.
    enum class When {
        Awake,
        OnEnable,
        Start,
        FixedUpdate,
        Update,
        LateUpdate,
        OnDisable,
        OnDestroy
    };
    When when = When::Update;
    bool immediate = false;
    Ref<GameObject> victim;  // empty: its own object

    void awake() override { maybe(When::Awake); }
    void onEnable() override { maybe(When::OnEnable); }
    void start() override { maybe(When::Start); }
    void fixedUpdate() override { maybe(When::FixedUpdate); }
    void update() override { maybe(When::Update); }
    void lateUpdate() override { maybe(When::LateUpdate); }
    void onDisable() override { maybe(When::OnDisable); }
    void onDestroy() override { maybe(When::OnDestroy); }

  private:
    void maybe(When w) {
        if (w != when || done_) return;
        // Set before the destroy call, because destroying the object at once can bring the same
        // hook round again, for example when onDisable is the trigger. The flag makes that second
        // entry return early.
        done_ = true;
        GameObject* v = victim ? victim.get() : &gameObject();
        if (!v) return;
        if (immediate)
            rt().scene.destroyImmediate(*v);
        else
            rt().scene.destroy(*v);
    }
    bool done_ = false;
};

TEST_F(Destroy, DestroyingFromInsideHooksIsSafe) {
    using W = Destroyer::When;
    struct Case {
        W when;
        bool immediate;
        // Else its own object; in onDisable / onDestroy another root, as its own is going anyway.
        bool victimIsParent;
    };
    // Eight hooks, two ways of destroying and two victims give 32 cases, all run in the same
    // scene.
    std::vector<Case> cases;
    for (W w : {W::Awake, W::OnEnable, W::Start, W::FixedUpdate, W::Update, W::LateUpdate,
                W::OnDisable, W::OnDestroy})
        for (bool immediate : {false, true})
            for (bool parent : {false, true}) cases.push_back({w, immediate, parent});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hook " << int(c.when) << " immediate " << c.immediate
                                        << " parent " << c.victimIsParent);
        // Root/Host(Destroyer, Recorder)/Leaf(Recorder); Other(Recorder) is the sibling victim.
        auto tmpl = std::make_unique<GameObject>("Root");
        record(*tmpl, "root");
        GameObject& host = tmpl->addChild(std::make_unique<GameObject>("Host"));
        record(host.addChild(std::make_unique<GameObject>("Leaf")), "leaf");
        GameObject& other = r.scene.createObject("Other");
        record(other, "other");

        const bool selfDisableHook = c.when == W::OnDisable || c.when == W::OnDestroy;
        auto d = std::make_unique<Destroyer>();
        d->when = c.when;
        d->immediate = c.immediate;
        // The tree is still detached here, so the hook and mode are in place before awake can run.
        // The Destroyer is added before Host's Recorder and so comes first in the component order.
        host.addComponent(std::move(d), nullptr);
        record(host, "host");

        GameObject& root = r.scene.adopt(std::move(tmpl));
        Ref<GameObject> rootRef(root);
        // Host may already be gone when its Destroyer fires while the tree enters the scene, hence
        // the null checks on what is looked up here.
        GameObject* hostObj = root.find("Host");
        Ref<GameObject> hostRef(hostObj);
        Ref<GameObject> otherRef(other);
        Destroyer* dd = hostObj ? hostObj->getComponent<Destroyer>() : nullptr;
        if (dd && c.victimIsParent) dd->victim = rootRef;
        if (dd && selfDisableHook && !c.victimIsParent) dd->victim = otherRef;

        // Frames of 0.05 s are long enough to run fixed steps as well, so the FixedUpdate cases
        // get their turn along with the other ticks.
        r.frames(3, 0.05);
        // The handles are tested before each use because, depending on the case, the Destroyer has
        // already removed Host or the whole tree.
        if (hostRef) hostRef->setActive(false);  // reaches onDisable
        r.frame(0.05);
        if (rootRef) r.scene.destroy(*rootRef);  // reaches onDestroy
        r.frames(2, 0.05);

        const Strings ev = take();
        EXPECT_TRUE(hostRef.empty());
        // An upper bound only, as some objects outlive a case: Other, for one, is not a victim in
        // most of them. What must not happen is a second onDestroy.
        for (const char* l : {"root", "host", "leaf", "other"})
            EXPECT_LE(countOf(ev, std::string(l) + ".onDestroy"), 1) << l;
        // Awake and onDestroy come in pairs. If the Destroyer removes Host during awake, the
        // Recorder behind it may never be awoken, and then it must not get an onDestroy either: 0
        // and 0 is as good as 1 and 1.
        EXPECT_EQ(countOf(ev, "host.onDestroy"), countOf(ev, "host.awake")) << "host";
        // A destroy requested in the middle of another object's teardown must still be carried out
        // and not get lost.
        if (selfDisableHook && !c.victimIsParent) {
            EXPECT_TRUE(otherRef.empty());
        }
        // Clears away survivors such as Other, and the take() after it drops their teardown
        // events, so the next case starts with an empty log.
        r.scene.clear();
        take();
    }
}

// Removes just the Destroyer component, whose own teardown hook then destroys the whole object at
// once. The outer removal is still in progress at that point, so it must cope with its object
// vanishing. The Recorder beside it shows that the object was torn down once and not twice.
TEST_F(Destroy, AComponentWhoseHooksDestroyItsObjectAtOnceGoesWithIt) {
    using W = Destroyer::When;
    for (W when : {W::OnDisable, W::OnDestroy}) {
        SCOPED_TRACE(testing::Message() << "hook " << int(when));
        GameObject& o = r.scene.createObject("O");
        record(o, "o");
        Destroyer& d = o.addComponent<Destroyer>();
        d.when = when;
        d.immediate = true;
        Ref<GameObject> ref(o);
        r.frame(1.0 / 60);
        take();

        // Asks for the component d, not for its object; the object goes only because of the hook.
        r.scene.destroy(d);
        r.frame(1.0 / 60);
        const Strings ev = take();
        EXPECT_TRUE(ref.empty());
        EXPECT_EQ(countOf(ev, "o.onDisable"), 1);
        EXPECT_EQ(countOf(ev, "o.onDestroy"), 1);
    }
}

// Moves `what` under `to` (null: to the roots) when its own object is on its way out.
class Rehomer : public Component {
  public:
    Ref<GameObject> what;
    Ref<GameObject> to;
    void onDisable() override {
        // Switching an object off also reaches onDisable, so the pendingDestroy check limits the
        // move to a real destroy.
        if (what && gameObject().pendingDestroy()) what->setParent(to.get());
    }
};

// A setParent call made during teardown must have no effect in either direction. Otherwise Child
// could escape under Live, or Live could be dragged under Dying and be lost with it.
TEST_F(Destroy, NothingMovesOutOfOrIntoATreeBeingDestroyed) {
    struct Case {
        const char* name;
        bool outOfTheTree;  // else a live object into it
    };
    for (const Case c : {Case{"out of the tree", true}, Case{"into the tree", false}}) {
        SCOPED_TRACE(c.name);
        GameObject& dying = r.scene.createObject("Dying");
        GameObject& child = r.scene.createObject("Child", &dying);
        GameObject& live = r.scene.createObject("Live");
        record(child, "child");
        record(live, "live");
        Rehomer& h = dying.addComponent<Rehomer>();
        h.what = c.outOfTheTree ? &child : &live;
        h.to = c.outOfTheTree ? &live : &dying;
        Ref<GameObject> childRef(child);
        Ref<GameObject> liveRef(live);
        r.frame(1.0 / 60);
        take();

        r.scene.destroy(dying);
        // The first frame ends with the teardown and the attempted move; the second shows that
        // Live still ticks afterwards. Together they account for the two live.update calls
        // expected below.
        r.frame(1.0 / 60);
        r.frame(1.0 / 60);
        const Strings ev = take();
        EXPECT_TRUE(childRef.empty()) << "the child goes with its tree";
        ASSERT_FALSE(liveRef.empty());
        EXPECT_EQ(liveRef->childCount(), 0u);
        // Live was a root and must still be one, in both cases.
        EXPECT_EQ(liveRef->parent(), nullptr);
        EXPECT_EQ(countOf(ev, "child.onDestroy"), 1);
        EXPECT_EQ(countOf(ev, "live.onDestroy"), 0);
        EXPECT_EQ(countOf(ev, "live.update"), 2) << "the live object keeps ticking";
        r.scene.clear();
        take();
    }
}

TEST_F(Destroy, AnObjectDestroyedImmediatelyMidPassGetsNoMoreTicks) {
    // A's update destroys B at once; B comes later in the same pass.
    class Killer : public Component {
      public:
        Ref<GameObject> victim;
        void update() override {
            // Once B is gone the handle is empty, so later updates do nothing.
            if (victim) rt().scene.destroyImmediate(*victim);
        }
    };
    GameObject& a = r.scene.createObject("A");
    GameObject& b = r.scene.createObject("B");
    record(b, "b");
    // Lets B start and tick normally first, so that its missing update below is due to the destroy
    // and not to B being new.
    r.frame(1.0 / 60);
    take();
    // A was created first, so the update pass reaches it before B in the same frame.
    a.addComponent<Killer>().victim = &b;
    r.frame(1.0 / 60);
    const Strings ev = take();
    // B was still due when the pass began; the pass must notice that it has gone, and the
    // lateUpdate pass after it must not see it either.
    EXPECT_EQ(countOf(ev, "b.update"), 0);
    EXPECT_EQ(countOf(ev, "b.lateUpdate"), 0);
    EXPECT_EQ(countOf(ev, "b.onDestroy"), 1);
}

}  // namespace
}  // namespace platform::platform_test
