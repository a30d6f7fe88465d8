/*
 * Checks that each Runtime's context owns its own set of parts, made on first request and
 * destroyed with the runtime, and that InContext names reach the parts of whichever runtime is
 * current. The parts are plain structs with default values, so a change leaking between runtimes
 * shows as a value other than the default.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/Validation.h"
#include "platform/context/InContext.h"
#include "support/QuietRuntime.h"

namespace {

using namespace platform;
using testsupport::quiet;

// A part that notes when one of its copies goes.
struct Counts {
    // Shared by all instances and never reset by itself, so a test that reads it has to zero it
    // first.
    static inline int destroyed = 0;
    int limit = 8;
    std::string name = "shipped";
    ~Counts() { ++destroyed; }
};

struct Shared {
    Ref<GameObject> object;
};

// These constants hold no value of their own: reads and writes through them go to the part in the
// current runtime's context.
struct Names {
    static constexpr InContext<&Counts::limit> limit{};
    static constexpr InContext<&Counts::name> name{};
    static constexpr InContext<&Shared::object> object{};
};

TEST(GameContext, EachRuntimeMakesItsOwnPartsWithTheirDefaultsAndDropsThemWithIt) {
    Counts::destroyed = 0;
    {
        Runtime a(quiet());
        Runtime b(quiet());
        // has only looks; the first get makes the part.
        EXPECT_FALSE(a.context.has<Counts>());
        Counts& ofA = a.context.get<Counts>();
        EXPECT_TRUE(a.context.has<Counts>());
        EXPECT_FALSE(b.context.has<Counts>()) << "a part is made in the context that asks";
        EXPECT_EQ(&a.context.get<Counts>(), &ofA);

        ofA.limit = 3;
        ofA.name = "changed";
        EXPECT_EQ(b.context.get<Counts>().limit, 8);
        EXPECT_EQ(b.context.get<Counts>().name, "shipped");
        EXPECT_EQ(Counts::destroyed, 0);
    }
    // One part from each runtime; b's was made by the get that read its limit.
    EXPECT_EQ(Counts::destroyed, 2);

    Runtime fresh(quiet());
    EXPECT_EQ(fresh.context.get<Counts>().limit, 8) << "a new runtime is a new run";
}

// Runs `act` in its update: code that uses the names while its runtime's frame runs.
class Acts : public Component {
  public:
    std::function<void()> act;
    void update() override {
        if (act) act();
    }
};

TEST(GameContext, ANameResolvesInTheRuntimeWhoseFrameRuns) {
    Runtime a(quiet());
    Runtime b(quiet());  // made last: current whenever no frame runs
    int seenInA = 0;
    a.scene.createObject("probe").addComponent<Acts>().act = [&] {
        // From the default 8, the two changes give 11 in the first frame and 14 in the second,
        // since a keeps its part between frames.
        Names::limit += 2;
        ++Names::limit;
        Names::name = "a's";
        seenInA = Names::limit;
    };

    a.frame(0.02);
    EXPECT_EQ(seenInA, 11);
    EXPECT_EQ(a.context.get<Counts>().name, "a's");
    EXPECT_EQ(int(Names::limit), 8) << "outside a's frame the names are b's";
    EXPECT_EQ(std::string(Names::name), "shipped");
    a.frame(0.02);
    EXPECT_EQ(seenInA, 14);
}

// A validating build refuses a shared instance that lives in another runtime's scene.
TEST(GameContext, AValidatingBuildRefusesASharedInstanceOfAnotherRuntime) {
    if constexpr (!kValidate) GTEST_SKIP() << "only validating builds check";
    Runtime a(quiet());
    Runtime b(quiet());  // current outside a's frames
    GameObject& ofA = a.scene.createObject("of a");
    GameObject& ofB = b.scene.createObject("of b");
    // With b current, its own object and null are accepted, while a's object is refused at the
    // assignment itself.
    EXPECT_NO_THROW(Names::object = &ofB);
    EXPECT_NO_THROW(Names::object = nullptr);
    EXPECT_THROW(Names::object = &ofA, std::logic_error);
}

}  // namespace
