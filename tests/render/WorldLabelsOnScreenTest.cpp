#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "platform/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Camera.h"
#include "render/CanvasList.h"
#include "render/DrawList.h"
#include "render/LabelLayout.h"
#include "support/BuiltSave.h"
#include "support/TempFolder.h"
#include "zones/TriggerTips.h"

// What the player reads of the world's labels in the real game, laid out as the renderer lays
// them out, without drawing: the tips of the zones, the counts over trays and piles.
namespace render {
namespace {

const FontAtlas& font() {
    static const FontAtlas atlas(FontAtlas::defaultFontPath());
    return atlas;
}

struct Game {
    testsupport::TempFolder dir;
    std::unique_ptr<app::Session> session;
    DrawList list;
    CanvasList canvas;
    LabelLayout layout;
    glm::mat4 viewProjection{1.f};

    using Keys = std::vector<std::pair<std::string, int>>;
    Game(const Keys& keys, glm::ivec2 size, bool bot)
        : Game([&](const std::filesystem::path& d) { testsupport::writeSave(d, keys); }, size,
               bot) {}
    Game(const std::function<void(const std::filesystem::path&)>& writeSave, glm::ivec2 size,
         bool bot) {
        writeSave(dir.path());
        app::Options o;
        o.headless = true;
        o.autoplay = bot;
        o.fps = 25;
        o.width = size.x;
        o.height = size.y;
        o.dataDir = dir.path().string();
        session = std::make_unique<app::Session>(o, std::make_unique<app::HeadlessFrontEnd>(25));
        session->runtime().log.setEchoToStderr(false);
    }
    platform::Runtime& r() { return session->runtime(); }
    glm::vec2 screen() { return {r().screen.width, r().screen.height}; }

    // The labels as the next frame would draw them.
    void lay() {
        canvas.build(r().scene, font());
        const platform::Camera* camera = platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        const platform::Transform& t = camera->transform();
        list.build(r().scene, r().time.time, t.position(), t.forward());
        viewProjection = camera->viewProjectionMatrix();
        layout.build(list.labels, font(), viewProjection, screen(), canvas.panels());
    }
    int find(const std::string& text) const {
        for (std::size_t i = 0; i < list.labels.size(); ++i)
            if (list.labels[i].text == text) return static_cast<int>(i);
        return -1;
    }
    glm::vec2 pixel(const glm::vec3& world) {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
        return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen();
    }
    // Label i's line height where it is drawn, in pixels.
    float lineHeight(std::size_t i) {
        return glm::distance(pixel(layout.place(i, {0.f, 0.5f})),
                             pixel(layout.place(i, {0.f, -0.5f})));
    }
    ScreenBox drawnBox(std::size_t i) const {
        const LabelBox& b = layout.boxes()[i];
        return b.box.shifted(b.shift);
    }
};

std::string describe(const ScreenBox& b) {
    std::ostringstream out;
    out << "(" << int(b.min.x) << "," << int(b.min.y) << ")-(" << int(b.max.x) << ","
        << int(b.max.y) << ")";
    return out.str();
}

bool inside(const ScreenBox& b, glm::vec2 screen) {
    return b.min.x >= 0.f && b.min.y >= 0.f && b.max.x <= screen.x && b.max.y <= screen.y;
}

// Wherever a zone's tip shows, from the edge of its range to the middle of the zone, on every
// level, it is drawn whole, inside the screen, clear of the display, at least 14 px tall on a
// phone's 540 x 960.
TEST(WorldLabelsOnScreen, EveryTipReadsWhereverItShows) {
    for (int level = 1; level <= 4; ++level) {
        Game g({{"Level", level},
                {"firstCoin", 2},
                {"newGuide", 1},
                {"table0", 1},
                {"table1", 1},
                {"buildLevel0", 1},
                {"buildLevel1", 1}},
               {540, 960}, false);
        for (int frame = 0; frame < 5; ++frame) g.session->step();
        int tips = 0;
        for (zones::TriggerTips* tip : g.r().scene.findComponents<zones::TriggerTips>()) {
            const auto* trigger = tip->gameObject().getComponent<platform::Collider>();
            if ((trigger && !trigger->enabled()) || !tip->gameObject().activeInHierarchy())
                continue;
            const std::string text = tip->tipText();
            if (text.empty()) continue;
            ++tips;
            const glm::vec3 zone = tip->transform().position();
            for (const glm::vec3 offset :
                 {glm::vec3(0.f), glm::vec3(1.75f, 0, 0), glm::vec3(-1.75f, 0, 0),
                  glm::vec3(0, 0, 1.75f), glm::vec3(0, 0, -1.75f)}) {
                std::ostringstream trace;
                trace << "level " << level << " " << text << " from " << offset.x << ","
                      << offset.z;
                SCOPED_TRACE(trace.str());
                platform::GameObject* player = g.r().scene.find(
                    std::string("Level").append(std::to_string(level)) + "/Player");
                ASSERT_NE(player, nullptr);
                player->transform().setPosition(zone + offset);
                g.session->step();
                g.lay();
                const int i = g.find(text);
                // A wall or a station may keep the player out of the range.
                const float distance = glm::distance(player->transform().position(), zone);
                if (distance >= zones::TriggerTips::kRange) continue;
                ASSERT_GE(i, 0) << "not drawn";
                const auto at = static_cast<std::size_t>(i);
                EXPECT_EQ(g.layout.boxes()[at].fade, 1.f);
                EXPECT_GE(g.lineHeight(at), 14.f);
                const ScreenBox box = g.drawnBox(at);
                EXPECT_TRUE(inside(box, g.screen())) << describe(box);
                for (const ScreenBox& p : g.canvas.panels())
                    EXPECT_FALSE(p.overlaps(box)) << describe(box) << " under " << describe(p);
            }
        }
        EXPECT_GE(tips, 3) << "level " << level;
    }
}

// Paying a zone sends coins flying and, at the end, sparks across it: the zone's tip, the one
// text that says what it sells, stays as it is throughout.
TEST(WorldLabelsOnScreen, ATipStaysWhileCoinsFlyIntoItsZone) {
    Game g({{"Level", 1}, {"firstCoin", 2}, {"newGuide", 1}, {"Coin", 60}}, {540, 960}, false);
    g.session->step();
    zones::TriggerTips* tip = nullptr;
    for (zones::TriggerTips* t : g.r().scene.findComponents<zones::TriggerTips>())
        if (t->tipText() == "Hire a juicer") tip = t;
    ASSERT_NE(tip, nullptr);
    g.r().scene.find("Level1/Player")->transform().setPosition(tip->transform().position());
    int sparkFrames = 0, tipFrames = 0;
    for (int frame = 0; frame < 150; ++frame) {
        g.session->step();
        g.lay();
        bool sparks = false;
        g.r().scene.visit([&](platform::GameObject& o) {
            sparks = sparks || (o.name() == "Spark" && o.activeInHierarchy());
        });
        sparkFrames += sparks;
        const int i = g.find(tip->tipText());
        if (i < 0) continue;
        ++tipFrames;
        EXPECT_EQ(g.layout.boxes()[static_cast<std::size_t>(i)].fade, 1.f) << "frame " << frame;
    }
    EXPECT_GT(sparkFrames, 0) << "the purchase was not made";
    EXPECT_GT(tipFrames, 100);
}

// The bot plays each level built up, on a phone, a big phone and a wide window: no label the
// player is shown sits under the display or on another, a floating one stays inside the
// screen, it is drawn where the pass put it, and the trays' and piles' counts ("3/8") never
// fade, they move.
TEST(WorldLabelsOnScreen, WhilePlayingNoLabelSitsUnderThePanelsOrOnAnother) {
    const std::regex count(R"(\d+/\d+)");
    for (const glm::ivec2 size :
         {glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(1600, 900)}) {
        for (int level = 1; level <= 4; ++level) {
            std::ostringstream trace;
            trace << size.x << "x" << size.y << " level " << level;
            SCOPED_TRACE(trace.str());
            Game g(
                [&](const std::filesystem::path& d) {
                    testsupport::writeBuiltSave(d, level, level > 1 ? 3 : 0);
                },
                size, true);
            const float margin = labelScreenMargin(g.screen());
            int counts = 0;
            for (int frame = 0; frame < 25 * 30; ++frame) {
                g.session->step();
                if (frame % 5) continue;
                g.lay();
                std::vector<ScreenBox> shown;
                for (std::size_t i = 0; i < g.list.labels.size(); ++i) {
                    const LabelBox& b = g.layout.boxes()[i];
                    if (!b.inView) continue;
                    const std::string text(g.list.labels[i].text);
                    const ScreenBox box = g.drawnBox(i);
                    const bool onScreen = box.max.x > 0 && box.max.y > 0 &&
                                          box.min.x < g.screen().x && box.min.y < g.screen().y;
                    if (std::regex_match(text, count) && onScreen) {
                        ++counts;
                        EXPECT_EQ(b.fade, 1.f)
                            << text << " at " << describe(box) << ", frame " << frame;
                    }
                    if (b.fade != 1.f) continue;
                    for (const ScreenBox& other : shown)
                        EXPECT_FALSE(other.overlaps(box)) << text << " at " << describe(box);
                    for (const ScreenBox& p : g.canvas.panels())
                        EXPECT_FALSE(p.overlaps(box)) << text << " under " << describe(p);
                    shown.push_back(box);
                    const glm::vec2 centre = (b.box.min + b.box.max) * 0.5f;
                    if (b.floats && inside({centre, centre}, g.screen())) {
                        EXPECT_GE(box.min.x, margin - 0.5f) << text;
                        EXPECT_LE(box.max.x, g.screen().x - margin + 0.5f) << text;
                    }
                    // Drawn where the pass put it: moved by its shift on the screen.
                    const LabelLayout::Run& run = g.layout.runs()[i];
                    const glm::vec2 middle = (run.min + run.max) * 0.5f;
                    const glm::vec2 moved =
                        g.pixel(g.layout.place(i, middle)) -
                        g.pixel(glm::vec3(run.model * glm::vec4(middle, 0.f, 1.f)));
                    EXPECT_NEAR(moved.x, b.shift.x, 0.5f) << text;
                    EXPECT_NEAR(moved.y, b.shift.y, 0.5f) << text;
                }
                if (HasFailure()) return;
            }
            EXPECT_GT(counts, 0);
        }
    }
}

}  // namespace
}  // namespace render
