/*
 * Checks the moving parts of a juicer by stepping the fixture scene at 0.02 s a frame: a dome that
 * swells, a spinner that speeds up and a belt that scrolls. DVSAdd on the dome also sets off the
 * spinner, so one test follows that link between the two components.
 */
#include "platform/render_data/MeshRenderer.h"
#include "production/ChangeMat.h"
#include "production/Dvs.h"
#include "production/ProductionTestSupport.h"
#include "production/RotateSelf.h"

namespace production_test {
namespace {

using production::Dvs;
using production::RotateSelf;

constexpr const char* kDome = "Installation/Machine/JuiceDome";
constexpr const char* kSpinner = "Installation/Machine/Spinner";

TEST(Dvs, SettlesAtStartAndSwellsByAHundredthPerFrame) {
    Stations s;
    Dvs& d = s.component<Dvs>(kDome);
    const glm::vec3 rest = d.scaleMin;
    EXPECT_EQ(d.transform().localScale(), rest);
    s.ticks(11);
    EXPECT_LE(d.dvs, 0.f);
    EXPECT_NEAR(d.transform().localScale().z, rest.z, 0.01f);

    // Settling may leave dvs a little below zero; starting from exactly zero makes 50 rises of
    // 0.01 give 0.5.
    d.dvs = 0.f;
    d.DVSAdd();
    s.ticks(50);
    EXPECT_NEAR(d.dvs, 0.5f, 1e-4f);
    d.DVSAdd();  // while rising: one uninterrupted swell, up to full size
    int more = 0;
    while (d.add && more < 200) {
        s.ticks(1);
        ++more;
    }
    // Half the rise is left, about 50 frames, with a frame either way for rounding.
    EXPECT_NEAR(more, 51, 1);
    const float top = d.dvs;
    EXPECT_GE(top, 1.f);
    EXPECT_NEAR(d.transform().localScale().x, 1.f, 0.01f);
    s.ticks(30);
    EXPECT_NEAR(d.dvs, top - 0.3f, 1e-3f);
    d.DVSAdd();  // while falling: climbs again from the current size
    s.ticks(10);
    // Thirty frames took off 0.3 and ten have given back 0.1, which leaves top - 0.2.
    EXPECT_NEAR(d.dvs, top - 0.2f, 1e-3f);
    EXPECT_TRUE(d.add);
}

TEST(RotateSelf, FastTurnsWithABurstForHalfASecondFromTheFirstCall) {
    Stations s;
    s.ticks(1);
    RotateSelf& spinner = s.component<RotateSelf>(kSpinner);
    const auto bursts = [&] {
        int n = 0;
        for (const auto& root : s.r.scene.roots())
            if (root->name() == "Burst") ++n;
        return n;
    };
    const glm::quat before = spinner.transform().localRotation();
    s.ticks(1);
    const float slowTurn =
        glm::degrees(glm::angle(glm::inverse(before) * spinner.transform().localRotation()));
    EXPECT_NEAR(slowTurn, 0.5f, 1e-3f);

    s.component<Dvs>(kDome).DVSAdd();  // a fruit finished its ride
    EXPECT_EQ(spinner.speed, 3.f);
    EXPECT_EQ(bursts(), 1);
    s.seconds(0.3);
    // The second call adds a burst but does not extend the fast turn: timed from here it would
    // last until 0.8 s, yet the speed is back to 0.5 at 0.52 s.
    spinner.FastRot();
    EXPECT_EQ(bursts(), 2);
    s.seconds(0.22);  // 0.52 s after the first call
    EXPECT_EQ(spinner.speed, 0.5f);
    EXPECT_EQ(bursts(), 1);
    s.seconds(0.3);
    EXPECT_EQ(bursts(), 0);
    EXPECT_FALSE(s.object(kSpinner).child(0)->activeSelf());
}

TEST(ChangeMat, ScrollsTheBeltWithTheGameClock) {
    Stations s;
    s.seconds(1.0);
    const auto& belt = s.component<platform::MeshRenderer>("Installation/Machine/Conveyor");
    // Read after the last frame, so the expected offset uses the same clock value: at t = 1 it is
    // -3.
    const double t = s.r.time.time;
    EXPECT_EQ(belt.textureOffset.x, 0.f);
    EXPECT_NEAR(belt.textureOffset.y, -3.f * static_cast<float>(t), 1e-4f);
    EXPECT_EQ(s.component<production::ChangeMat>("Installation/Machine/Conveyor").mat.get(), &belt);
}

}  // namespace
}  // namespace production_test
