/*
 * Steps small scenes frame by frame and checks what the player sees when something is revealed or
 * bought. The first two tests build their few objects by hand in a bare runtime, while the last
 * pays for a table in the full zone rig. Time moves only through the frames each test asks for, at
 * 0.02 s apiece, so durations are counted in frames.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/render_data/MeshRenderer.h"
#include "zones/BuildShow.h"
#include "zones/ZoneFlash.h"
#include "zones/ZoneRig.h"

namespace zones_test {
namespace {

// What a purchase reveals grows from nothing to full size in 0.4 s, overshooting on the way;
// also when it is switched on long after the level was made.
TEST(ZoneLooks, ARevealedObjectGrowsIn) {
    platform::Runtime r(testsupport::quiet());
    platform::GameObject& parent = r.scene.createObject("Spot");
    parent.setActive(false);
    platform::GameObject& car = r.scene.createObject("Car", &parent);
    car.addComponent<zones::BuildShow>();
    r.frames(10, kTick);
    EXPECT_FLOAT_EQ(car.transform().localScale().x, 1.f) << "untouched while never active";

    parent.setActive(true);
    // Read before any frame has run: switching the parent on must itself bring the scale to zero,
    // or the object would show at full size first.
    EXPECT_FLOAT_EQ(car.transform().localScale().x, 0.f);
    float largest = 0;
    // 20 frames of 0.02 s make the full 0.4 s. The peak is kept along the way because the
    // overshoot is over by the last frame.
    for (int i = 0; i < 20; ++i) {
        r.frame(kTick);
        largest = std::max(largest, car.transform().localScale().y);
    }
    EXPECT_GT(largest, 1.f);
    EXPECT_FLOAT_EQ(car.transform().localScale().z, 1.f);
}

TEST(ZoneLooks, ACarShowsItsLoadOnceTheWatchedPartIsOpen) {
    platform::Runtime r(testsupport::quiet());
    platform::GameObject& watched = r.scene.createObject("Trees");
    watched.setActive(false);
    platform::GameObject& car = r.scene.createObject("Car");
    auto& show = car.addComponent<zones::CarShow>();
    show.t2 = &watched;
    for (const char* side : {"Left", "Right"}) {
        platform::GameObject& s = r.scene.createObject(side, &car);
        for (int i = 0; i < 6; ++i) r.scene.createObject("Crate", &s).setActive(false);
    }
    r.frames(3, kTick);
    // Crate 3 is one of the two that open later, so finding it off here shows that the reveal
    // waits for the watched object.
    EXPECT_FALSE(car.child(0)->child(3)->activeSelf());

    watched.setActive(true);
    r.frame(kTick);
    for (std::size_t side : {0u, 1u})
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(car.child(side)->child(i)->activeSelf(), i == 3 || i == 5) << side << i;
    // The component is gone once the load is shown, so the reveal happens once.
    EXPECT_EQ(car.getComponent<zones::CarShow>(), nullptr);
}

// The completion effect is cloned where child 2 stands, plays, and is gone a second later; the
// burst spreads and fades, whichever copy plays it.
TEST(ZoneLooks, APurchaseFlashesTheZone) {
    ZoneRig rig({{"Coin", 100}});
    rig.stepIn("Table1");
    // Table 1 costs 4 in the rig's price list: three coins here, and the fourth, on the next line,
    // completes the purchase.
    for (int i = 0; i < 3; ++i) rig.ticksToNextCoin();
    ASSERT_NE(rig.ticksToNextCoin(), -1);
    platform::GameObject* flash = nullptr;
    // Only scene roots are searched, so the zone's own "Effect" child is not mistaken for the
    // clone.
    for (const auto& root : rig.r.scene.roots())
        if (root->name() == "Effect") flash = root.get();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->activeSelf());
    const glm::vec3 effectAt = rig.at("Table1/Zone/Effect").transform().position();
    EXPECT_NEAR(glm::distance(flash->transform().position(), effectAt), 0, 1e-5);

    const auto& burst = *flash->child(0);
    const auto& look = *flash->getComponent<zones::ZoneFlash>();
    const float startAlpha = burst.getComponent<platform::MeshRenderer>()->color.a;
    rig.ticks(10);
    EXPECT_GT(burst.transform().localScale().x, look.fromScale.x);
    EXPECT_LT(burst.getComponent<platform::MeshRenderer>()->color.a, startAlpha);

    // Taken while the clone still lives; it turns false on destruction, when the plain pointer may
    // no longer be used.
    const platform::Ref<platform::GameObject> ref(flash);
    // With the 10 ticks above this makes 51, or 1.02 s, just past the effect's one second.
    rig.ticks(41);
    EXPECT_FALSE(ref) << "destroyed 1 s after the purchase";
}

}  // namespace
}  // namespace zones_test
