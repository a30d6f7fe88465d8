#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render_data/Animator.h"
#include "player/PlayerMove.h"
#include "player/PlayerTestSupport.h"

namespace player_test {
namespace {

constexpr glm::vec2 kCentrePx{270.f, 480.f};

// The joystick plus a player root: model (child 0, with the animator), camera rig (child 1)
// and the camera move's target point.
struct PlayerRig : JoystickRig {
    platform::GameObject* root = nullptr;
    platform::GameObject* model = nullptr;
    platform::GameObject* cameraRig = nullptr;
    platform::GameObject* shoe = nullptr;
    platform::GameObject* cameraTarget = nullptr;
    player::PlayerMove* player = nullptr;
    platform::Animator* animator = nullptr;

    explicit PlayerRig(platform::Runtime& r, int storedShoeLevel = 0) : JoystickRig(r) {
        r.prefs().setInt("shoeLevel", storedShoeLevel);
        cameraTarget = &r.scene.createObject("CameraTarget");
        cameraTarget->transform().setPosition({0.f, 11.f, 6.5f});
        // Built inactive so the fields are in place when it wakes, as when loaded from a file.
        root = &r.scene.createObject("Player");
        root->setActive(false);
        model = &r.scene.createObject("Model", root);
        animator = &model->addComponent<platform::Animator>();
        cameraRig = &r.scene.createObject("CameraRig", root);
        cameraRig->transform().setLocalPosition({0.f, 11.f, -7.5f});
        shoe = &r.scene.createObject("Shoe", model);
        shoe->setActive(false);
        player = &root->addComponent<player::PlayerMove>();
        player->anm = animator;
        player->cTarTrans = &cameraTarget->transform();
        player->shoes = {shoe};
        root->setActive(true);
    }

    glm::vec3 position() const { return root->transform().position(); }
};

// Down at the centre, then 100 px to the right: a full deflection along screen-right.
void pressAndDragRight(platform::Runtime& r) {
    down(r, kCentrePx);
    r.frame(kTick);
    moveTo(r, kCentrePx + glm::vec2(100.f, 0.f));
    r.frame(kTick);
}

TEST(PlayerMove, FullDeflectionStepPerTickGrowsWithTheShoeLevel) {
    struct Case {
        int shoeLevel;
        float step;
        float height;
    };
    for (const Case c : {Case{0, 0.08f, 0.f}, Case{1, 0.088f, 0.15f}, Case{4, 0.112f, 0.15f}}) {
        SCOPED_TRACE(c.shoeLevel);
        platform::Runtime r(quiet());
        PlayerRig rig(r, c.shoeLevel);
        EXPECT_NEAR(rig.position().y, c.height, 1e-6f);
        EXPECT_EQ(rig.shoe->activeSelf(), c.shoeLevel >= 1);
        EXPECT_EQ(rig.animator->getBool("Shoe"), c.shoeLevel >= 1);

        pressAndDragRight(r);
        // The touch's first frame never walks; its second sets the walking flag, so the
        // physics tick of the third frame takes the first step.
        EXPECT_EQ(rig.position(), glm::vec3(0.f, c.height, 0.f));
        EXPECT_TRUE(rig.player->move);
        for (int tick = 0; tick < 5; ++tick) {
            const glm::vec3 before = rig.position();
            r.frame(kTick);
            const glm::vec3 step = rig.position() - before;
            EXPECT_NEAR(step.x, c.step, 1e-5f);
            EXPECT_NEAR(step.y, 0.f, 1e-6f);
            EXPECT_NEAR(step.z, 0.f, 1e-6f);
        }
        EXPECT_TRUE(rig.animator->getBool("Move"));
        EXPECT_FLOAT_EQ(rig.animator->getFloat("Speed"), 1.f);

        up(r);
        r.frame(kTick);
        const glm::vec3 stopped = rig.position();
        r.frames(5, kTick);
        EXPECT_EQ(rig.position(), stopped);
        EXPECT_FALSE(rig.player->move);
        EXPECT_FALSE(rig.animator->getBool("Move"));
    }
}

TEST(PlayerMove, ScreenUpWalksAlongWorldForwardAndTurnsTheModelOnly) {
    platform::Runtime r(quiet());
    PlayerRig rig(r);
    down(r, kCentrePx);
    r.frame(kTick);
    moveTo(r, kCentrePx + glm::vec2(0.f, 100.f));
    r.frames(60, kTick);
    const glm::vec3 p = rig.position();
    EXPECT_NEAR(p.x, 0.f, 1e-5f);
    EXPECT_GT(p.z, 4.f);
    EXPECT_NEAR(glm::dot(rig.model->transform().forward(), glm::vec3(0, 0, 1)), 1.f, 1e-4f);

    moveTo(r, kCentrePx + glm::vec2(-100.f, 0.f));
    r.frame(kTick);
    r.frame(kTick);
    // One tick turns a fifth of the way (10 x 0.02), not all at once.
    const glm::vec3 f = rig.model->transform().forward();
    EXPECT_LT(f.x, -0.05f);
    EXPECT_GT(f.z, 0.5f);
    r.frames(100, kTick);
    EXPECT_NEAR(glm::dot(rig.model->transform().forward(), glm::vec3(-1, 0, 0)), 1.f, 1e-4f);
    EXPECT_EQ(rig.root->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
}

TEST(PlayerMove, TapOfTwoFramesNeverWalksButStillEasesSpeedDown) {
    platform::Runtime r(quiet());
    PlayerRig rig(r);
    rig.animator->setFloat("Speed", 0.6f);
    down(r, kCentrePx + glm::vec2(100.f, 0.f));
    r.frame(kTick);
    up(r);
    r.frame(kTick);
    EXPECT_FALSE(rig.player->move);
    EXPECT_TRUE(rig.player->slowDown.active());
    r.frames(10, kTick);
    EXPECT_EQ(rig.position(), glm::vec3(0.f));
    EXPECT_GT(rig.animator->getFloat("Speed"), 0.f);
    EXPECT_LT(rig.animator->getFloat("Speed"), 0.6f);
    r.frames(30, kTick);
    EXPECT_FLOAT_EQ(rig.animator->getFloat("Speed"), 0.f);
    EXPECT_FALSE(rig.player->slowDown.active());
}

TEST(PlayerMove, KnobAtTheCentreKeepsMoveOnWithoutStepping) {
    platform::Runtime r(quiet());
    PlayerRig rig(r);
    down(r, kCentrePx);
    r.frames(10, kTick);
    EXPECT_TRUE(rig.player->move);
    EXPECT_TRUE(rig.animator->getBool("Move"));
    EXPECT_EQ(rig.position(), glm::vec3(0.f));
    EXPECT_EQ(rig.model->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
}

TEST(PlayerMove, EachOpenShoeRaisesTheCharacterAgain) {
    platform::Runtime r(quiet());
    PlayerRig rig(r, 1);
    rig.player->OpenShoe();
    EXPECT_NEAR(rig.position().y, 0.3f, 1e-6f);
    EXPECT_TRUE(rig.shoe->activeSelf());
}

TEST(PlayerMove, CameraMoveFliesOutHoldsAndComesBackWhileWalkingIsLocked) {
    platform::Runtime r(quiet());
    PlayerRig rig(r);
    pressAndDragRight(r);
    r.frame(kTick);
    ASSERT_GT(rig.position().x, 0.f);

    rig.player->ChangeCamera();
    EXPECT_TRUE(rig.player->limitMove);
    const glm::vec3 lockedAt = rig.position();
    r.frames(50, kTick);  // 1 s: out at the target
    EXPECT_NEAR(glm::distance(rig.cameraRig->transform().position(),
                              rig.cameraTarget->transform().position()),
                0.f, 1e-4f);
    EXPECT_EQ(rig.position(), lockedAt);

    // A release during the lock is not seen: the walking flag stays as it was.
    up(r);
    r.frame(kTick);
    EXPECT_TRUE(rig.player->move);
    EXPECT_FALSE(rig.player->slowDown.active());
    r.frames(73, kTick);  // 2.48 s since the start of the move
    EXPECT_TRUE(rig.player->limitMove);
    EXPECT_EQ(rig.position(), lockedAt);
    r.frames(2, kTick);
    EXPECT_FALSE(rig.player->limitMove);
    EXPECT_NEAR(
        glm::distance(rig.cameraRig->transform().localPosition(), glm::vec3(0.f, 11.f, -7.5f)), 0.f,
        1e-4f);

    // The release it missed does not leave the player walking on its own.
    EXPECT_FALSE(rig.player->move);
    r.frames(5, kTick);
    EXPECT_EQ(rig.position(), lockedAt);
}

}  // namespace
}  // namespace player_test
