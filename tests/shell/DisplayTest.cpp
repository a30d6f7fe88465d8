/*
 * Runs three display components in small hand-built scenes on a quiet runtime, with no boot scene
 * loaded. Each test wires the component's public fields itself, steps frames or calls Init, then
 * reads back transforms or the shared pointers. Expected directions and angles are worked out here
 * with glm, apart from the components' own arithmetic.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/ui/Camera.h"
#include "player/UI_Control.h"
#include "shell/EndShow.h"
#include "shell/ShellTestSupport.h"
#include "shell/UILookCamera.h"
#include "shell/UI_Manager.h"

namespace {

// Degrees turned about local z between two local rotations.
float turnedAboutZ(const glm::quat& from, const glm::quat& to) {
    // This is the turn that takes `from` to `to`, seen in from's own axes. A pure z turn by angle
    // a has z = sin(a/2) and w = cos(a/2), so twice atan2 gives a: 10 degrees is stored as sin 5
    // and cos 5.
    const glm::quat delta = glm::inverse(from) * to;
    return glm::degrees(2.f * std::atan2(delta.z, delta.w));
}

TEST(EndShow, SpinsOneDegreePerFrameAndGrowsInEachTimeItIsShown) {
    for (int fps : {30, 60}) {
        platform::Runtime r(shell_test::quiet());
        auto& screen = r.scene.createObject("End");
        screen.setActive(false);
        auto& spin = r.scene.createObject("Spin", &screen);
        auto& grow = r.scene.createObject("Grow", &screen);
        auto& show = screen.addComponent<shell::EndShow>();
        show.rotSelf = &spin.transform();
        show.doScale = &grow.transform();

        screen.setActive(true);
        EXPECT_EQ(grow.transform().localScale(), glm::vec3(0.f));
        const glm::quat before = spin.transform().localRotation();
        r.frames(fps / 3, 1.0 / fps);  // a third of a second: 10 or 20 frames
        // The expected turn is 10 degrees after 10 frames and 20 after 20, over the same third of
        // a second, so the spin follows the frame count and not the clock.
        EXPECT_NEAR(turnedAboutZ(before, spin.transform().localRotation()), fps / 3.f, 1e-2)
            << fps << " fps";
        EXPECT_GT(grow.transform().localScale().x, 0.f);

        r.frames(2 * fps, 1.0 / fps);
        EXPECT_NEAR(grow.transform().localScale().x, 1.f, 1e-5);
        screen.setActive(false);
        screen.setActive(true);
        EXPECT_EQ(grow.transform().localScale(), glm::vec3(0.f)) << "grows in again";
    }
}

TEST(UILookCamera, KeepsTheLabelOnTheLineOfSight) {
    platform::Runtime r(shell_test::quiet());
    auto& cam = r.scene.createObject("Camera");
    auto& camera = cam.addComponent<platform::Camera>();
    auto& label = r.scene.createObject("Label");
    label.transform().setPosition({2, 1, 5});
    label.addComponent<shell::UILookCamera>().mC = &camera;

    for (const glm::vec3 at : {glm::vec3(0, 10, -10), glm::vec3(-7, 3, 12), glm::vec3(4, 0, 0)}) {
        cam.transform().setPosition(at);
        r.frame(1.0 / 60);
        // The direction runs from the camera to the label, so the label's forward must point away
        // from the viewer. A label turned to face the camera would give a dot product of -1.
        const glm::vec3 sight = glm::normalize(label.transform().position() - at);
        const glm::vec3 forward = label.transform().forward();
        EXPECT_NEAR(glm::dot(forward, sight), 1.f, 1e-4) << at.x << "," << at.y << "," << at.z;
    }
}

TEST(UI_Manager, InitPublishesItsJoystickAndCoinText) {
    platform::Runtime r(shell_test::quiet());
    app::registerAllComponents();
    auto& own = r.scene.createObject("Joystick").addComponent<player::UI_Control>();
    auto& other = r.scene.createObject("Other").addComponent<player::UI_Control>();
    ASSERT_EQ(player::UI_Control::ui_Control.get(), &other);  // the last one created
    auto& coin = r.scene.createObject("CoinText").addComponent<platform::Text>();
    auto& display = r.scene.createObject("Display").addComponent<shell::UI_Manager>();
    display.UI_Control = &own;
    display.coinText = &coin;

    display.Init();
    EXPECT_EQ(player::UI_Control::ui_Control.get(), &own);
    EXPECT_EQ(shell::UI_Manager::CoinText.get(), &coin);
}

}  // namespace
