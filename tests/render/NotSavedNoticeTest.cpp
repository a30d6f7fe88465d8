#include <gtest/gtest.h>

#include "platform/prefs/PrefsTestSupport.h"
#include "render/OffscreenGame.h"

namespace {

// Pixels of the notice's red strip in a picture.
int stripPixels(const render::Picture& p) {
    int n = 0;
    for (std::size_t i = 0; i < p.rgb.size(); i += 3)
        n += std::abs(p.rgb[i] - 184) <= 4 && std::abs(p.rgb[i + 1] - 28) <= 4 &&
             std::abs(p.rgb[i + 2] - 28) <= 4;
    return n;
}

// While the store cannot save, the player is told so on the screen, and no longer once it can.
TEST(NotSavedNotice, ShowsWhileSavingFails) {
    rendertest::OffscreenGame game;
    SKIP_WITHOUT_OFFSCREEN_GAME(game);
    app::Session& session = *game.session;
    platform::Runtime& rt = session.runtime();
    const auto picture = [&](const char* name) {
        EXPECT_TRUE(session.step());
        EXPECT_TRUE(session.frontEnd().saveLastFrame(rt, game.dir.file(name)));
        return stripPixels(rendertest::readPng(game.dir.file(name)));
    };
    const int before = picture("saving.png");
    EXPECT_LT(before, 50);

    const auto file = game.dir.path() / "data" / "prefs.sqlite";
    prefs_test::query(file,
                      "CREATE TRIGGER refuse BEFORE UPDATE ON prefs "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    rt.prefs().setInt("Coin", 5);
    EXPECT_GT(picture("failing.png"), before + 5000);
    EXPECT_TRUE(rt.prefs().savingFails());

    prefs_test::query(file, "DROP TRIGGER refuse");
    EXPECT_EQ(picture("saving-again.png"), before);
    EXPECT_FALSE(rt.prefs().savingFails());
}

}  // namespace
