#include <gtest/gtest.h>

#include <map>

#include "platform/render_data/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "render/OffscreenGame.h"

namespace {

// The game as it boots (level 1), drawn offscreen: the picture a player sees first.
TEST(LevelOnePicture, ShowsTheFloorAndTheLevelText) {
    rendertest::OffscreenGame game;
    SKIP_WITHOUT_OFFSCREEN_GAME(game);
    app::Session& session = *game.session;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(session.step());
    platform::Runtime& rt = session.runtime();

    const platform::MeshRenderer* ground = nullptr;
    rt.scene.visit([&](platform::GameObject& o) {
        if (!ground && o.name() == "Ground" && o.activeInHierarchy())
            ground = o.getComponent<platform::MeshRenderer>();
    });
    ASSERT_NE(ground, nullptr) << "level 1 has no Ground";
    auto* levelText = rt.scene.find("Display/Canvas/LevelText");
    ASSERT_NE(levelText, nullptr);
    ASSERT_FALSE(levelText->getComponent<platform::Text>()->text.empty());

    ASSERT_TRUE(session.frontEnd().saveLastFrame(rt, game.dir.file("level1.png")));
    const render::Picture p = rendertest::readPng(game.dir.file("level1.png"));
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);

    // The floor fills most of the view in its own colour, lit from above: its pattern shades
    // pixels round that colour and averages out to it.
    std::map<std::uint32_t, int> counts;
    const glm::vec3 want = glm::vec3(ground->color) * 255.f;
    glm::dvec3 nearSum(0);
    int nearCount = 0;
    for (std::size_t i = 0; i < p.rgb.size(); i += 3) {
        ++counts[p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]];
        const glm::vec3 c(p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]);
        if (glm::all(glm::lessThan(glm::abs(c - want), glm::vec3(0.15f * 255.f)))) {
            nearSum += glm::dvec3(c);
            ++nearCount;
        }
    }
    EXPECT_GT(counts.size(), 100u) << "a blank or flat picture";
    const int pixels = p.width * p.height;
    ASSERT_GT(nearCount, pixels * 2 / 5) << "the floor's colour covers too little of the view";
    const glm::dvec3 floor = nearSum / double(nearCount);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(floor[c], want[c], 8.0) << c;

    // White glyph strokes where the level text sits, and none once the text is gone.
    const auto whiteShare = [&](const render::Picture& pic) {
        const platform::ScreenRect r =
            levelText->getComponent<platform::RectTransform>()->screenRect();
        int white = 0, all = 0;
        for (int y = int(r.min.y); y < int(r.max.y); ++y)
            for (int x = int(r.min.x); x < int(r.max.x); ++x, ++all) {
                const glm::u8vec3 c = rendertest::pixelAt(pic, x, y);
                white += c.r > 235 && c.g > 235 && c.b > 235;
            }
        return double(white) / all;
    };
    EXPECT_GT(whiteShare(p), 0.03);
    levelText->getComponent<platform::Text>()->text.clear();
    ASSERT_TRUE(session.frontEnd().saveLastFrame(rt, game.dir.file("no-text.png")));
    EXPECT_EQ(whiteShare(rendertest::readPng(game.dir.file("no-text.png"))), 0.0);
}

}  // namespace
