/*
 * Draws the stand scene offscreen and checks the resulting pixels, the screenshot queue, the draw
 * counts and the game state. Pictures go through a PNG file and are read back, so the tests
 * measure what was written rather than the front end's own buffers. Each test builds its own
 * OffscreenScene and skips when no context can be made, before it touches the front end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/StateDump.h"
#include "platform/render_data/MeshRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "render/OffscreenScene.h"
#include "support/TempFolder.h"
#include "window/WindowFrontEnd.h"

namespace rendertest {
namespace {

using testsupport::TempFolder;

// Compares channel by channel after scaling the wanted colour to 0..255: 0.96 becomes 245, so a
// tolerance of 3 accepts 242 to 248.
bool near(glm::u8vec3 got, glm::vec3 want, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(got[i]) - int(std::lround(want[i] * 255.f))) > tolerance) return false;
    return true;
}

// Share of the pixels inside a screen rectangle that pass a test.
template <class Test>
double shareIn(const render::Picture& p, const platform::ScreenRect& r, Test test) {
    // The rectangle must lie inside the picture, because pixelAt does not check its bounds. The
    // upper edges are left out, and an empty rectangle gives 0 instead of dividing by zero.
    int hits = 0, all = 0;
    for (int y = int(r.min.y); y < int(r.max.y); ++y)
        for (int x = int(r.min.x); x < int(r.max.x); ++x) {
            ++all;
            hits += test(pixelAt(p, x, y)) ? 1 : 0;
        }
    return all ? double(hits) / all : 0;
}

bool white(glm::u8vec3 c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

TEST(OffscreenPicture, IsTheWindowSizeAndShowsTheScene) {
    TempFolder dir;
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(360, 720)}) {
        OffscreenScene s(size.x, size.y);
        SKIP_WITHOUT_OFFSCREEN_CONTEXT(s);
        s.frames(3);
        const render::Picture p = s.picture(dir.file("frame.png"));
        ASSERT_EQ(p.width, size.x);
        ASSERT_EQ(p.height, size.y);

        std::set<std::uint32_t> colours;
        // Packs the three channels into one number, so that the set counts distinct colours.
        for (std::size_t i = 0; i < p.rgb.size(); i += 3)
            colours.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
        EXPECT_GT(colours.size(), 200u) << "a blank or flat picture at " << size.x;

        // An open patch of floor faces straight up: it shows the level's floor colour.
        const glm::vec3 floorPoint = platform::Camera::main()->worldToScreenPoint({5.f, 0.f, -2.f});
        ASSERT_GT(floorPoint.z, 0.f);
        EXPECT_TRUE(
            near(pixelAt(p, int(floorPoint.x), int(floorPoint.y)), {0.96f, 0.91f, 0.82f}, 3));
    }
}

TEST(OffscreenPicture, DrawsTheHudTextWhereTheLevelTextSits) {
    TempFolder dir;
    OffscreenScene s(540, 960);
    SKIP_WITHOUT_OFFSCREEN_CONTEXT(s);
    s.frames(2);
    auto* level = s.rt->scene.find("HUD/TopBar/Level");
    ASSERT_NE(level, nullptr);
    const platform::ScreenRect where = level->getComponent<platform::RectTransform>()->screenRect();

    const render::Picture withText = s.picture(dir.file("with.png"));
    const double letters = shareIn(withText, where, white);
    // Glyph strokes over the dark bar: some white, far from all of it.
    EXPECT_GT(letters, 0.05);
    EXPECT_LT(letters, 0.6);

    // No frame runs between clearing the text and taking the picture, so the exact zero below
    // holds only if saving a picture draws the scene as it now stands.
    level->getComponent<platform::Text>()->text = "";
    const render::Picture without = s.picture(dir.file("without.png"));
    EXPECT_EQ(shareIn(without, where, white), 0.0);
}

TEST(OffscreenPicture, CompletesScreenshotRequestsAfterTheFrame) {
    TempFolder dir;
    OffscreenScene s(400, 700);
    SKIP_WITHOUT_OFFSCREEN_CONTEXT(s);
    // The request only queues a path; the next frame writes the file and empties the queue, which
    // is why one frame must run before the checks.
    s.rt->screenshots.request(dir.file("asked.png"));
    s.frames(1);
    EXPECT_FALSE(s.rt->screenshots.hasPending());
    const render::Picture p = readPng(dir.file("asked.png"));
    EXPECT_EQ(p.width, 400);
    EXPECT_EQ(p.height, 700);
    EXPECT_TRUE(s.rt->log.contains("screenshot saved"));

    // A folder that does not exist makes the write fail: a queued request reports it in the log, a
    // direct save by returning false.
    s.rt->screenshots.request(dir.file("no-such-folder/x.png"));
    s.frames(1);
    EXPECT_TRUE(s.rt->log.contains("cannot write the screenshot"));
    EXPECT_FALSE(s.frontEnd->saveLastFrame(*s.rt, dir.file("no-such-folder/y.png")));
}

TEST(OffscreenPicture, DrawCallsDoNotGrowWithTheNumberOfShapes) {
    OffscreenScene s(540, 960);
    SKIP_WITHOUT_OFFSCREEN_CONTEXT(s);
    s.frames(1);
    // Taken after one frame, so that the stats describe the scene before the crates are added.
    const render::DrawStats before = window::lastDrawStats(*s.frontEnd);
    for (int i = 0; i < 300; ++i) {
        auto& o = s.rt->scene.createObject("Crate" + std::to_string(i));
        // Lays the crates out in 20 columns and 15 rows: crate 47 sits at x = -3, z = 2. Cubes and
        // spheres alternate, 150 of each, so both kinds must be drawn in batches for the count of
        // calls to stay level.
        o.transform().setLocalPosition({float(i % 20) - 10.f, 0.5f, float(i / 20)});
        auto& m = o.addComponent<platform::MeshRenderer>();
        m.primitive = i % 2 ? platform::Primitive::Cube : platform::Primitive::Sphere;
        m.castShadow = true;
    }
    s.frames(1);
    const render::DrawStats after = window::lastDrawStats(*s.frontEnd);
    EXPECT_EQ(after.shapes, before.shapes + 300);
    EXPECT_EQ(after.drawCalls, before.drawCalls);
    EXPECT_LT(after.drawCalls, 20);
}

TEST(OffscreenPicture, DrawingLeavesTheGameStateAlone) {
    nlohmann::json drawn, notDrawn;
    {
        OffscreenScene s(540, 960);
        SKIP_WITHOUT_OFFSCREEN_CONTEXT(s);
        s.frames(30);  // the walking player's legs are posed on every one of these
        drawn = app::dumpState(*s.rt);
    }
    {
        OffscreenScene s(540, 960);
        // Advances the runtime alone, without polling or presenting. The step must equal the front
        // end's fixed 1/60 s and the count its 30 frames, or the two dumps would differ for
        // reasons other than drawing.
        for (int i = 0; i < 30; ++i) s.rt->frame(1.0 / 60);
        notDrawn = app::dumpState(*s.rt);
    }
    EXPECT_EQ(drawn, notDrawn);
}

}  // namespace
}  // namespace rendertest
