/*
 * Runs the whole game at three screen sizes and checks that the widgets of the HUD, the settings
 * panel and the end screen stay on the screen and clear of one another. For each size a new
 * session is stepped, a panel is opened, more steps let it settle, and expectLaidOut() then
 * compares the rectangles by object path. keep() can save a picture of each stage.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Session.h"
#include "platform/ui/RectTransform.h"
#include "render/OffscreenScene.h"
#include "shell/M_Main.h"
#include "shell/SettingsPanel.h"
#include "shell/UI_Manager.h"
#include "support/TempFolder.h"

namespace {

// Long frames: the software rasteriser draws every one, and only where things end up counts.
constexpr double kFrame = 0.1;

struct Size {
    int width;
    int height;
};

// A missing object is recorded as a failure but yields a default rectangle, so the remaining
// widgets are still checked.
platform::ScreenRect rectOf(platform::Runtime& rt, const std::string& path) {
    platform::GameObject* o = rt.scene.find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    return o->getComponent<platform::RectTransform>()->screenRect();
}

// Strict comparisons let widgets share an edge: one ending at x = 10 and one starting there do not
// overlap.
bool overlap(const platform::ScreenRect& a, const platform::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Every widget lies wholly on the screen and apart from the others: a player on a small or a
// wide screen can read each line and hit each button.
void expectLaidOut(platform::Runtime& rt, const std::vector<std::string>& paths) {
    const glm::vec2 screen(rt.screen.width, rt.screen.height);
    std::vector<platform::ScreenRect> rects;
    for (const std::string& path : paths) {
        const platform::ScreenRect r = rectOf(rt, path);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(r.min, glm::vec2(0.f))) &&
                    glm::all(glm::lessThanEqual(r.max, screen)))
            << path << " leaves the " << screen.x << "x" << screen.y << " screen";
        // Compares with the widgets already passed, so each pair is tested once. rects and paths
        // keep the same order, which lets paths[i] name the other widget.
        for (std::size_t i = 0; i < rects.size(); ++i)
            EXPECT_FALSE(overlap(rects[i], r)) << path << " overlaps " << paths[i];
        rects.push_back(r);
    }
}

void keep(app::Session& s, const std::string& name) {
    // Without the variable nothing is saved, and the test's outcome does not depend on the
    // pictures.
    const char* folder = std::getenv("PULP_KEEP_PICTURES");
    if (!folder) return;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(s.frontEnd().saveLastFrame(s.runtime(), std::string(folder) + "/" + name));
}

// The settings panel and the end screen at a phone's size, a large phone's and a landscape
// window's.
TEST(PanelsPicture, TheSettingsPanelAndTheEndScreenFitEveryScreen) {
    for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{1600, 900}}) {
        const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(tag);
        // Declared before the session so that it is destroyed after it: the data folder outlives
        // the game that uses it. A new folder for each size also keeps saved data from one run out
        // of the next.
        testsupport::TempFolder dir;
        app::Options options;
        options.offscreen = true;
        options.dataDir = dir.file("data");
        std::string unavailable;
        auto frontEnd = rendertest::offscreenFrontEnd(size.width, size.height, kFrame, unavailable);
        if (!frontEnd) GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context here: " << unavailable;
        app::Session s(options, std::move(frontEnd));
        platform::Runtime& rt = s.runtime();
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.step());
        keep(s, "hud-" + tag + ".png");

        const std::string box = "Display/Canvas/Settings/Box/";
        expectLaidOut(rt, {"Display/Canvas/PauseButton", "Display/Canvas/LevelText"});
        rt.scene.find("Display")->getComponent<shell::SettingsPanel>()->Open();
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.step());
        expectLaidOut(
            rt, {box + "Title", box + "Sound", box + "Music", box + "Vibration", box + "Resume"});
        keep(s, "settings-" + tag + ".png");
        // Closes the settings before the end screen opens, so that the two panels are not up
        // together.
        rt.scene.find("Display")->getComponent<shell::SettingsPanel>()->Resume();

        shell::M_Main::ui->EndUI();
        // 25 steps of 0.1 s give the panel 2.5 s of game time to reach its full size before it is
        // measured.
        for (int i = 0; i < 25; ++i) ASSERT_TRUE(s.step());  // grown in
        const std::string panel = "Display/Canvas/EndUI/Panel/";
        expectLaidOut(rt, {panel + "Title", panel + "Summary", panel + "NextButton"});
        // The summary's lines get a call of their own, because checked together with Summary they
        // would count as overlapping the widget that holds them.
        expectLaidOut(rt,
                      {panel + "Summary/Earned", panel + "Summary/Time", panel + "Summary/Left"});
        keep(s, "end-" + tag + ".png");
    }
}

}  // namespace
