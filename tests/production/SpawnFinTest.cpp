/*
 * Drives the juicer through a whole simulated station floor: a fruit goes in through Spawn, is cut
 * and juiced, and the cup goes to a carrier standing in the juicer's volume. Every test builds its
 * own Stations, advances it by ticks or seconds and then reads spawnNum, finishNum and the
 * carrier's hand. The first two tests feed real fruit, while the hand-over tests put finished
 * juice straight into a slot through readyJuice. At least one tick runs before a test feeds fruit
 * or adds juice.
 */
#include <string>

#include "platform/render_data/Animator.h"
#include "production/Dvs.h"
#include "production/JuicerRefusal.h"
#include "production/ProductionTestSupport.h"
#include "production/SpawnFin.h"

namespace production_test {
namespace {

using production::Item;
using production::SpawnFin;
using production::SpawnType;

// Close enough to the juicer for a carrier placed here to be in contact with it. The volume also
// covers a point 1 unit further along x, which the refusal test uses to stand a second carrier
// beside the first.
const glm::vec3 kAtJuicer{0.f, 0.f, -3.3f};

// A ready juice standing in juicer slot `slot`, counted as the juicer counts its own.
platform::GameObject& readyJuice(Stations& s, int slot) {
    platform::GameObject& juice = s.item(SpawnType::oriange, true);
    juice.setParent(s.object("Installation/Juicer").child(slot), false);
    // A hand-over takes the juice off both counts, so a cup put in by hand has to be on both.
    // Raising only finishNum would leave spawnNum one too low afterwards.
    ++s.juicer().spawnNum;
    ++s.juicer().finishNum;
    return juice;
}

// Fed at 0 s, the fruit rides, is cut twice, sinks and comes back as a cup in slot 0 at 3.5 s;
// a player waiting in the juicer's volume all along gets it then and not before.
TEST(SpawnFin, TheCutSequenceTurnsAFruitIntoJuiceInThreeAndAHalfSeconds) {
    Stations s;
    s.ticks(1);
    SpawnFin& j = s.juicer();
    platform::GameObject& fruit = s.item(SpawnType::oriange);
    platform::GameObject& traySlot = *s.object("Installation/Tray").child(0);
    fruit.setParent(&traySlot, false);
    s.place("Player", kAtJuicer);
    auto& knife1 = s.component<platform::Animator>("Installation/Machine/Knife1");
    auto& knife2 = s.component<platform::Animator>("Installation/Machine/Knife2");
    auto& dome = s.component<production::Dvs>("Installation/Machine/JuiceDome");
    platform::GameObject& slot0 = *s.object("Installation/Juicer").child(0);
    // These references hold for the whole sequence because no new object is made for the cup: the
    // fed fruit itself changes model and is what ends up in the hand.
    const platform::GameObject& pieces = *fruit.child(1);
    const platform::GameObject& firstCut = *fruit.child(Item::kFirstCutMarkers);

    j.Spawn(&fruit, fruit.transform().position());
    // The fruit counts as soon as it is fed, half a second before it reaches a juicer slot, so
    // fruit still on its way already uses up capacity.
    EXPECT_EQ(j.spawnNum, 1);
    // Most checkpoints come in pairs on either side of a change. Here 0.46 s and 0.52 s bracket
    // the move from tray to juicer slot at about 0.5 s.
    s.seconds(0.46);
    EXPECT_EQ(fruit.parent(), &traySlot);
    s.seconds(0.06);  // 0.52 s
    EXPECT_EQ(fruit.parent(), &slot0);
    EXPECT_EQ(fruit.name(), "wait");
    const glm::vec3 ride = fruit.transform().position();
    EXPECT_NEAR(ride.z, s.object("Installation/StartPos").transform().position().z, 0.05f);
    EXPECT_FALSE(knife1.getBool("Cut"));
    s.seconds(0.22);  // 0.74 s
    // The flag is a short pulse: set by 0.74 s and cleared again by 0.86 s, before the pieces have
    // settled.
    EXPECT_TRUE(knife1.getBool("Cut"));
    s.seconds(0.12);  // 0.86 s
    EXPECT_FALSE(knife1.getBool("Cut"));
    EXPECT_FALSE(pieces.child(Item::kCutEffect)->activeSelf());
    s.seconds(0.4);  // 1.26 s: the first cut's pieces have settled
    EXPECT_TRUE(pieces.child(Item::kCutEffect)->activeSelf());
    // Compared exactly, without a tolerance: the pieces must end on the marker positions
    // themselves, not merely near them.
    for (int i = 0; i < Item::kPieceCount; ++i)
        EXPECT_EQ(pieces.child(i)->transform().localPosition(),
                  firstCut.child(i)->transform().localPosition());
    s.seconds(0.12);  // 1.38 s
    EXPECT_TRUE(knife2.getBool("Cut"));
    s.seconds(1.06);  // 2.44 s
    EXPECT_FALSE(dome.add);
    // The ride runs towards negative z, so progress is measured against the position noted at 0.52
    // s.
    EXPECT_LT(fruit.transform().position().z, ride.z - 1.8f);  // near the end of the ride
    s.seconds(0.1);  // 2.54 s: the ride ended, the machine swells
    EXPECT_TRUE(dome.add);
    s.seconds(0.52);  // 3.06 s: the sink ended, the juice model shows
    EXPECT_FALSE(fruit.child(1)->activeSelf());
    EXPECT_TRUE(Item::isJuice(fruit, 1));
    EXPECT_EQ(fruit.transform().localScale(), glm::vec3(2.f));
    // Looking like juice is not the same as being ready. The model has changed by 3.06 s, but the
    // cup is counted as finished only once it is back in its slot.
    EXPECT_EQ(j.finishNum, 0);
    s.seconds(0.38);  // 3.44 s
    EXPECT_EQ(s.hand("Player").handItemNum(), 0);
    s.seconds(0.12);  // 3.56 s
    EXPECT_EQ(s.hand("Player").handItemNum(), 1);
    EXPECT_EQ(fruit.parent(), &s.hand("Player").gameObject());
    EXPECT_EQ(fruit.name(), "finish");
    EXPECT_EQ(j.spawnNum, 0);
    EXPECT_EQ(j.finishNum, 0);
}

TEST(SpawnFin, CapacityGrowsByFourPerLevelAndTheSignShowsWhenFull) {
    Stations s;
    s.ticks(1);
    SpawnFin& j = s.juicer();
    for (int i = 0; i < 8; ++i) {
        // Checked before each feed, so the last pass proves that seven fruits still leave room and
        // that the eighth one fills the juicer.
        EXPECT_FALSE(j.enough());
        platform::GameObject& fruit = s.item(SpawnType::oriange);
        j.Spawn(&fruit, {});
    }
    EXPECT_TRUE(j.enough());
    s.ticks(1);
    EXPECT_TRUE(s.object("Installation/FullSign").activeSelf());
    // enough() and capacity() follow the stored level at once, while the sign changes only on the
    // next tick. The numbers fit 4 + 4 * level: 12 at level 2, 16 at level 3, and the 8 seen above
    // at level 1.
    s.r.prefs().setInt("buildLevel0", 2);  // upgraded while full
    EXPECT_FALSE(j.enough());
    EXPECT_EQ(j.capacity(), 12);
    s.ticks(1);
    EXPECT_FALSE(s.object("Installation/FullSign").activeSelf());
    s.r.prefs().setInt("buildLevel0", 3);
    EXPECT_EQ(j.capacity(), 16);
}

TEST(SpawnFin, HandsOverTheHighestReadySlotFirstOnePerElevenTicks) {
    Stations s;
    s.ticks(20);  // the hand-over interval has passed
    // The lower slot is filled first, so getting slot 4's cup first cannot be explained by the
    // order in which the cups were made.
    platform::GameObject& low = readyJuice(s, 1);
    platform::GameObject& high = readyJuice(s, 4);
    s.place("Player", kAtJuicer);
    s.ticks(2);
    ASSERT_EQ(s.hand("Player").handItemNum(), 1);
    EXPECT_EQ(s.hand("Player").gameObject().child(0), &high);
    // Ten ticks after a hand-over nothing more has come; the eleventh brings the next cup.
    s.ticks(10);
    EXPECT_EQ(s.hand("Player").handItemNum(), 1);
    s.ticks(1);
    EXPECT_EQ(s.hand("Player").gameObject().child(1), &low);
    EXPECT_EQ(s.juicer().finishNum, 0);
}

// What a waiter's component tells the juicers, fixed for the test.
class FetchingWaiter : public platform::Component, public production::JuicerRefusal {
  public:
    int takeNum = 0;
    // Juicer 0 goes by refuse() and juicer 1 by refuse1(), as the case table below shows: takeNum
    // 0 is turned away at juicer 0 but served at juicer 1, and takeNum 1 the other way round.
    bool refuse() const override { return takeNum == 0; }
    bool refuse1() const override { return takeNum == 1; }
};

TEST(SpawnFin, WorkersGetNothingAndWaitersOnlyTheJuiceTheyFetch) {
    // Marks the rows that add no FetchingWaiter. Such a waiter is served like the player, while a
    // worker is turned away at both juicers.
    constexpr int kNoRule = -1;
    struct Case {
        int finType;
        const char* carrier;
        int takeNum;
        bool served;
    };
    for (const Case c : {Case{0, "Waiter", 0, false}, Case{0, "Waiter", 1, true},
                         Case{1, "Waiter", 0, true}, Case{1, "Waiter", 1, false},
                         Case{0, "Waiter", kNoRule, true}, Case{0, "Worker", kNoRule, false},
                         Case{1, "Worker", kNoRule, false}, Case{0, "Player", kNoRule, true}}) {
        SCOPED_TRACE(std::string(c.carrier) + " takeNum " + std::to_string(c.takeNum) +
                     " at juicer " + std::to_string(c.finType));
        Stations s;
        s.r.prefs().setInt("buildLevel1", 1);
        s.ticks(1);
        s.juicer().finType = c.finType;
        if (c.takeNum != kNoRule)
            s.object(c.carrier).addComponent<FetchingWaiter>().takeNum = c.takeNum;
        readyJuice(s, 0);
        s.place(c.carrier, kAtJuicer);
        // Well past the eleven-tick interval, so an empty hand means a refusal and not a hand-over
        // that is still due.
        s.ticks(30);
        EXPECT_EQ(s.hand(c.carrier).handItemNum(), c.served ? 1 : 0);
        EXPECT_EQ(s.juicer().finishNum, c.served ? 0 : 1);
        if (!c.served) {
            // Turned away, the counter runs on; the player beside the waiter is served.
            EXPECT_GE(s.juicer().waitTime, 30);
            s.place("Player", kAtJuicer + glm::vec3(1.f, 0.f, 0.f));
            s.ticks(2);
            EXPECT_EQ(s.hand("Player").handItemNum(), 1);
        }
    }
}

TEST(SpawnFin, AFullStackGetsNothing) {
    Stations s;
    s.ticks(1);
    readyJuice(s, 0);
    // Five items is a full stack. They are given before the player is placed at the juicer, so no
    // cup can slip in while there is still room.
    for (int i = 0; i < 5; ++i) s.hand("Player").GetItem(&s.item(SpawnType::tomato));
    s.place("Player", kAtJuicer);
    s.ticks(20);
    EXPECT_EQ(s.hand("Player").handItemNum(), 5);
    // The refused cup stays counted as ready for the next carrier.
    EXPECT_EQ(s.juicer().finishNum, 1);
}

}  // namespace
}  // namespace production_test
