/*
 * Works the pause button, the settings box and the end screen by simulated taps on a booted game,
 * and checks the effect on the runtime itself: its clock, audio and haptics. Taps go through the
 * input queue and hit widgets by screen position, so a widget must be laid out and showing before
 * it is tapped. Settings are followed through a level change and a restart, which share only the
 * data folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/RectTransform.h"
#include "shell/M_Level.h"
#include "shell/ShellTestSupport.h"
#include "shell/Sounds.h"
#include "shell/UI_Manager.h"

namespace {

using shell_test::Game;

constexpr double kFrame = 1.0 / 60;
const std::string kBox = "Display/Canvas/Settings/Box/";

// A finger down and up on the middle of the widget at `path`, as a player taps it.
void tap(Game& g, const std::string& path) {
    // One tap takes two frames, one for each event, and tests that count time must allow for them.
    // A missing widget ends only this helper; the calling test goes on with the failure recorded.
    platform::GameObject* o = g.r.scene.find(path);
    ASSERT_NE(o, nullptr) << path;
    const glm::vec2 at = o->getComponent<platform::RectTransform>()->screenRect().center();
    using Kind = platform::InputEvent::Kind;
    g.r.input.queue({Kind::Down, at, {}});
    g.r.frame(kFrame);
    g.r.input.queue({Kind::Up, at, {}});
    g.r.frame(kFrame);
}

bool active(Game& g, const std::string& path) {
    platform::GameObject* o = g.r.scene.find(path);
    // A path that is not found gives false just like a hidden object, and an object under a
    // switched-off parent also counts as not active.
    return o && o->activeInHierarchy();
}

TEST(SettingsPanel, ThePauseButtonStopsTheGameUntilResumeWithoutSteering) {
    Game g;
    g.boot();
    g.r.frames(5, kFrame);
    tap(g, "Display/Canvas/PauseButton");
    EXPECT_TRUE(active(g, "Display/Canvas/Settings"));
    EXPECT_FALSE(active(g, "Display/Canvas/PauseButton"));
    EXPECT_TRUE(g.r.paused());
    EXPECT_FALSE(active(g, "Display/Canvas/Joystick/Ring")) << "the tap was the button's";

    // Both the clock and the fixed step count are kept, to compare exactly: not even one step may
    // run in the 120 paused frames.
    const double time = g.r.time.time;
    const long long steps = g.r.time.fixedStepCount;
    g.r.frames(120, kFrame);
    EXPECT_EQ(g.r.time.time, time);
    EXPECT_EQ(g.r.time.fixedStepCount, steps);

    tap(g, kBox + "Resume");
    EXPECT_FALSE(g.r.paused());
    EXPECT_FALSE(active(g, "Display/Canvas/Settings"));
    EXPECT_TRUE(active(g, "Display/Canvas/PauseButton"));
    g.r.frames(30, kFrame);
    // Only the 30 frames after the tap add time. The tap's first frame is still paused, and its
    // second, in which the click resumes the game, adds none either.
    EXPECT_NEAR(g.r.time.time, time + 30 * kFrame, 1e-9);
    // One sound for the pause button and one for Resume.
    EXPECT_EQ(g.r.audio.played().at(shell::sound::kButton), 2);
}

TEST(SettingsPanel, EachSwitchFlipsItsSettingAndOutlivesALevelChangeAndARestart) {
    struct Case {
        const char* row;
        const char* off;
        // Reads the setting from the runtime, not from the label, so the switch's effect and its
        // text are checked separately.
        bool (*on)(platform::Runtime&);
    };
    const Case cases[] = {
        {"Sound", "Sound: Off", [](platform::Runtime& r) { return r.audio.soundOn(); }},
        {"Music", "Music: Off", [](platform::Runtime& r) { return r.audio.musicOn(); }},
        {"Vibration", "Vibration: Off", [](platform::Runtime& r) { return r.haptics.enabled(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A new folder for each case keeps a switch turned off in one from being stored for the
        // next, where all three must start on.
        shell_test::TempFolder data;
        platform::RuntimeOptions options = testsupport::quiet();
        options.dataDir = data.path();
        {
            Game g(options);
            g.boot();
            g.r.frame(kFrame);
            EXPECT_TRUE(c.on(g.r)) << "on by default";
            tap(g, "Display/Canvas/PauseButton");
            tap(g, kBox + c.row);
            EXPECT_FALSE(c.on(g.r));
            EXPECT_EQ(g.text(kBox + c.row + "/Label"), c.off);
            tap(g, kBox + "Resume");
            shell::M_Level::NextLevel();
            g.r.frame(kFrame);
            EXPECT_EQ(g.pref("Level"), 2);
            EXPECT_FALSE(c.on(g.r)) << "the level change wipes only the progress";
        }
        Game again(options);
        again.boot();
        again.r.frame(kFrame);
        EXPECT_FALSE(c.on(again.r)) << "kept across a restart";
        EXPECT_EQ(again.text(kBox + c.row + "/Label"), c.off);
        int othersOn = 0;
        for (const Case& other : cases) othersOn += other.on(again.r) ? 1 : 0;
        // With three settings and one switched off, exactly two must remain on after the restart.
        EXPECT_EQ(othersOn, 2) << "one switch moves one setting";
    }
}

TEST(SettingsPanel, TheEndScreenHidesThePauseButtonAndSoundsTheLevelsEnd) {
    Game g;
    g.boot();
    g.r.frame(kFrame);
    shell::M_Main::ui->EndUI();
    g.r.frame(kFrame);
    EXPECT_FALSE(active(g, "Display/Canvas/PauseButton"));
    EXPECT_EQ(g.r.audio.played().at(shell::sound::kLevelComplete), 1);
    g.r.frames(150, kFrame);  // the end screen grows in
    tap(g, "Display/Canvas/EndUI/Panel/NextButton");
    EXPECT_EQ(g.pref("Level"), 2);
    // The pause button is looked at one frame after the tap has changed the level, as it was one
    // frame after EndUI hid it.
    g.r.frame(kFrame);
    EXPECT_TRUE(active(g, "Display/Canvas/PauseButton"));
    EXPECT_FALSE(g.r.paused());
}

}  // namespace
