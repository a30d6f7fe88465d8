/*
 * Checks how figures are posed at draw time. limbRole recognises a limb by name and side,
 * FigureState::from reads the animator's parameters, and limbSwingDegrees and figureBodyOffset
 * turn that state into limb angles and a body matrix. The draw list applies these for the time it
 * is given, so one unchanged scene gives different poses at different times. Where states overlap
 * there is a ranking: carrying wins over cheering for the arms, and walking wins over sitting.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Runtime.h"
#include "platform/render_data/Animator.h"
#include "platform/render_data/MeshRenderer.h"
#include "render/DrawList.h"
#include "render/FigurePose.h"

namespace render {
namespace {

TEST(FigurePose, NamesAndSidesOfLimbs) {
    struct Case {
        const char* name;
        float x;
        LimbRole role;
    };
    // A side given in the name wins over the position, so "leg_R" and "arm-left" keep their side
    // at any x here. A bare "Leg" or "ARM" goes by x, negative for left. "Farmer" contains "arm"
    // and "TableGuide" contains "leG", so finding the letters inside a word must not be enough.
    for (const Case& c :
         {Case{"LeftLeg", 0.2f, LimbRole::LeftLeg}, Case{"leg_R", 0.2f, LimbRole::RightLeg},
          Case{"Leg", -0.2f, LimbRole::LeftLeg}, Case{"RightArm", -0.3f, LimbRole::RightArm},
          Case{"ARM", 0.3f, LimbRole::RightArm}, Case{"Head", -0.3f, LimbRole::None},
          Case{"HandPoint", 0.3f, LimbRole::None}, Case{"TableGuide", 0.3f, LimbRole::None},
          Case{"Farmer", 0.3f, LimbRole::None}, Case{"arm-left", 0.3f, LimbRole::LeftArm}}) {
        platform::GameObject o(c.name);
        o.transform().setLocalPosition({c.x, 0, 0});
        EXPECT_EQ(limbRole(o), c.role) << c.name;
    }
}

TEST(FigurePose, WalkSwingsOppositeLimbsAndHandHoldsArmsForward) {
    FigureState walk{.moving = true, .speed = 1, .time = 0.1};
    const float leftLeg = limbSwingDegrees(walk, LimbRole::LeftLeg);
    EXPECT_GT(std::abs(leftLeg), 5.f);
    EXPECT_FLOAT_EQ(limbSwingDegrees(walk, LimbRole::RightLeg), -leftLeg);
    // A negative product means that the left arm swings against the left leg.
    EXPECT_FLOAT_EQ(limbSwingDegrees(walk, LimbRole::LeftArm) * leftLeg < 0 ? 1.f : 0.f, 1.f);

    const FigureState still{.time = 0.1};
    EXPECT_EQ(limbSwingDegrees(still, LimbRole::LeftLeg), 0.f);
    // A figure at rest gets the identity matrix, so it is drawn exactly where it stands.
    EXPECT_EQ(figureBodyOffset(still), glm::mat4(1.f));

    FigureState carry = walk;
    carry.hand = true;
    // Both arms leave the swing for the same fixed angle, while the legs keep theirs.
    EXPECT_EQ(limbSwingDegrees(carry, LimbRole::LeftArm), 80.f);
    EXPECT_EQ(limbSwingDegrees(carry, LimbRole::RightArm), 80.f);
    EXPECT_EQ(limbSwingDegrees(carry, LimbRole::LeftLeg), leftLeg);  // still walking

    FigureState win{.win = true, .time = 0.2};
    EXPECT_GT(figureBodyOffset(win)[3].y, 0.1f);
}

// The game holds "Cut" for 0.1 s: the stroke that began is still drawn whole after the
// parameter is off, and a knife that never cut stays at rest.
TEST(FigurePose, AKnifeStrokeRunsWholeOnceCutTurnsOn) {
    // The second argument is the time since the stroke began; -1 is used here for a knife that
    // never cut.
    EXPECT_EQ(knifeCutDegrees(false, -1.0), 0.f);
    EXPECT_EQ(knifeCutDegrees(true, 0.0), 0.f);
    EXPECT_GT(knifeCutDegrees(true, 0.05), 10.f);
    // At 0.15 s the parameter is off again, as "Cut" is held for 0.1 s, yet the stroke must still
    // be under way.
    EXPECT_GT(knifeCutDegrees(false, 0.15), 10.f);
    EXPECT_EQ(knifeCutDegrees(false, kKnifeStrokeSeconds), 0.f);
    // With "Cut" still on, a new stroke follows the finished one: 0.05 s into it the knife is down
    // again, as it was at 0.05 s of the first.
    EXPECT_GT(knifeCutDegrees(true, kKnifeStrokeSeconds + 0.05), 10.f);
}

TEST(FigurePose, ALimbTurnsAboutItsTopAndItsFootGoesForward) {
    // A unit cube scaled to a height of 0.6 and centred at y 1, so its top is at 1 + 0.3 = 1.3.
    // That point must stay fixed. After a turn of 90 degrees the foot is level with it and 0.6
    // further along z.
    const glm::mat4 arm =
        glm::scale(glm::translate(glm::mat4(1.f), {0.4f, 1.f, 0.f}), {0.2f, 0.6f, 0.2f});
    const glm::mat4 posed = swingAboutTop(arm, 90.f);
    const glm::vec3 top = posed * glm::vec4(0, 0.5f, 0, 1);
    const glm::vec3 foot = posed * glm::vec4(0, -0.5f, 0, 1);
    EXPECT_NEAR(glm::distance(top, glm::vec3(0.4f, 1.3f, 0.f)), 0.f, 1e-5f);
    EXPECT_NEAR(foot.y, 1.3f, 1e-5f);
    EXPECT_NEAR(foot.z, 0.6f, 1e-5f);
}

TEST(FigurePose, TheDrawListPosesFiguresWithoutMovingThem) {
    platform::RuntimeOptions quiet;
    quiet.echoLog = false;
    platform::Runtime r(quiet);
    auto& figure = r.scene.createObject("Walker");
    auto& animator = figure.addComponent<platform::Animator>();
    animator.rig = "figure";
    auto& leg = r.scene.createObject("LeftLeg", &figure);
    leg.transform().setLocalPosition({-0.2f, 0.3f, 0});
    leg.addComponent<platform::MeshRenderer>();
    // This object and the disabled renderer below must add nothing, so the leg has to be the one
    // cube drawn.
    auto& hidden = r.scene.createObject("Off", &figure);
    hidden.addComponent<platform::MeshRenderer>();
    hidden.setActive(false);
    r.scene.createObject("Disabled").addComponent<platform::MeshRenderer>().setEnabled(false);
    r.frame(1.0 / 60);

    const auto legFootZ = [&](double time) {
        // A fresh list for each call, so the count of cubes cannot include those of an earlier
        // time.
        DrawList list;
        list.build(r.scene, time, {0, 5, -5}, {0, 0, 1});
        const auto& cubes = list.opaque[static_cast<std::size_t>(platform::Primitive::Cube)];
        EXPECT_EQ(cubes.size(), 1u);  // inactive objects and disabled renderers draw nothing
        return cubes.empty() ? 0.f : (cubes[0].model * glm::vec4(0, -0.5f, 0, 1)).z;
    };
    // With no parameter set the leg hangs straight down, so its foot stays at z 0.
    EXPECT_EQ(legFootZ(0.1), 0.f);
    animator.setBool("Move", true);
    animator.setFloat("Speed", 1.f);
    EXPECT_NE(legFootZ(0.1), 0.f);
    EXPECT_NE(legFootZ(0.1), legFootZ(0.3));
    // The swing exists in the drawn matrices; game code that reads the leg's transform still finds
    // the position and rotation it was given.
    EXPECT_EQ(leg.transform().localPosition(), glm::vec3(-0.2f, 0.3f, 0));
    EXPECT_EQ(leg.transform().localRotation(), glm::quat(1, 0, 0, 0));
}

// A customer's rig has "Walk", "Win", "Hand" and "Speed" but no "Move": it walks out on its
// speed alone, and once its hands are full it carries instead of cheering.
TEST(FigurePose, ACustomerWalksOutOnItsSpeedAndCarriesOnceItsHandsAreFull) {
    platform::Animator customer;
    // Setting a parameter to false still makes it present, so this rig has these three and lacks
    // "Move".
    for (const char* name : {"Walk", "Win", "Hand"}) customer.setBool(name, false);
    customer.setFloat("Speed", 0.6f);
    EXPECT_TRUE(FigureState::from(customer, 0.1).moving);

    platform::Animator player;
    // "Move" has to be present, even as false. Without it this speed would count as walking, as it
    // does for the customer above.
    player.setBool("Move", false);
    player.setFloat("Speed", 0.4f);  // slowing down after a walk
    EXPECT_FALSE(FigureState::from(player, 0.1).moving) << "the player walks on \"Move\"";

    // Workers and waiters leave "Move" on for good and stand on a "Speed" of 0.
    platform::Animator waiter;
    waiter.setBool("Move", true);
    waiter.setBool("Hand", true);
    waiter.setFloat("Speed", 0.f);
    // For a rig with "Move" both are needed: the parameter on and a speed above 0.
    EXPECT_FALSE(FigureState::from(waiter, 0.1).moving);
    EXPECT_EQ(limbSwingDegrees(FigureState::from(waiter, 0.1), LimbRole::LeftLeg), 0.f);
    waiter.setFloat("Speed", 1.f);
    EXPECT_TRUE(FigureState::from(waiter, 0.1).moving);
    EXPECT_EQ(limbSwingDegrees(FigureState::from(waiter, 0.1), LimbRole::LeftArm), 80.f)
        << "carrying while walking";

    customer.setBool("Win", true);
    const FigureState cheering = FigureState::from(customer, 0.2);
    EXPECT_EQ(limbSwingDegrees(cheering, LimbRole::LeftArm), 160.f);
    EXPECT_GT(figureBodyOffset(cheering)[3].y, 0.1f);
    // "Win" is still on, so the lower arms show that "Hand" outranks it.
    customer.setBool("Hand", true);
    const FigureState carrying = FigureState::from(customer, 0.2);
    EXPECT_EQ(limbSwingDegrees(carrying, LimbRole::LeftArm), 80.f);
    EXPECT_LT(figureBodyOffset(carrying)[3].y, 0.1f) << "no hop with the items in hand";
}

// A seated customer sits lower with both legs forward, arms free to carry; one that walks
// (the queue moving up, or leaving with "Sit" still on) walks.
TEST(FigurePose, ASeatedCustomerSitsUntilItWalks) {
    platform::Animator customer;
    customer.setBool("Sit", true);
    const FigureState seated = FigureState::from(customer, 0.3);
    // The body goes down by the seat drop, hence the minus sign.
    EXPECT_NEAR(figureBodyOffset(seated)[3].y, -kSeatDrop, 1e-6f);
    for (LimbRole leg : {LimbRole::LeftLeg, LimbRole::RightLeg})
        EXPECT_EQ(limbSwingDegrees(seated, leg), kSeatedLegDegrees);
    EXPECT_EQ(limbSwingDegrees(seated, LimbRole::LeftArm), 0.f);
    customer.setBool("Hand", true);
    EXPECT_EQ(limbSwingDegrees(FigureState::from(customer, 0.3), LimbRole::RightArm), 80.f);

    // "Sit" stays on in both rounds: either walking sign alone has to end the seated pose.
    for (const char* walking : {"Walk", "Speed"}) {
        platform::Animator moving;
        moving.setBool("Sit", true);
        if (std::string_view(walking) == "Walk")
            moving.setBool("Walk", true);
        else
            moving.setFloat("Speed", 0.6f);
        const FigureState s = FigureState::from(moving, 0.3);
        // An offset of 0 or more means that the seat drop is no longer applied; a walking figure
        // may still bob upwards.
        EXPECT_GE(figureBodyOffset(s)[3].y, 0.f) << walking;
        EXPECT_LT(std::abs(limbSwingDegrees(s, LimbRole::LeftLeg)), 36.f) << walking;
    }
}

}  // namespace
}  // namespace render
