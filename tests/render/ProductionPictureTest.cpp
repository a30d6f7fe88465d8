#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/resources/SceneLoader.h"
#include "platform/ui/Camera.h"
#include "production/PlayerHand.h"
#include "production/PutDowm.h"
#include "production/SpawnFin.h"
#include "render/OffscreenScene.h"
#include "render/WindowFrontEnd.h"
#include "shell/M_Main.h"
#include "support/QuietRuntime.h"
#include "support/TempFolder.h"

namespace {

using production::SpawnType;

// tests/production/Picture.json seen through the game's own camera at 540 x 960: the player
// with a pile, juicer 0's installation with its tray, a tree and the bin. Set PULP_KEEP_PICTURES
// to a folder to keep the pictures for a look.
struct ProductionPicture {
    testsupport::TempFolder dir;
    std::unique_ptr<platform::Runtime> rt;
    std::unique_ptr<platform::FrontEnd> frontEnd;
    std::string unavailable;

    ProductionPicture() {
        app::registerAllComponents();
        rt = std::make_unique<platform::Runtime>(testsupport::quietAt(540, 960));
        shell::resetStatics();
        rt->prefs().setInt("buildLevel0", 1);
        const std::string file =
            std::string(PULP_RESOURCES_DIR) + "/../tests/production/Picture.json";
        platform::SceneLoader loader("Picture.json",
                                     [this](const std::string& n) -> const platform::GameObject& {
                                         return rt->resources.loadTemplate(n);
                                     });
        for (auto& root : loader.load(platform::SceneLoader::readJson(file, "Picture.json")))
            rt->scene.adopt(std::move(root));
        try {
            frontEnd = render::createWindowFrontEnd(
                {.width = 540, .height = 960, .offscreen = true, .fixedFrameDelta = 0.02});
        } catch (const std::exception& e) {
            unavailable = e.what();
        }
    }

    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / 0.02 + 0.5); ++i) {
            frontEnd->pollEvents(*rt);
            rt->frame(frontEnd->frameDelta());
            frontEnd->present(*rt);
        }
    }
    platform::GameObject& item(SpawnType kind, bool juice = false) {
        platform::GameObject& o =
            rt->scene.instantiate(rt->resources.loadTemplate("templates/production/Item"));
        const int k = static_cast<int>(kind);
        (juice ? o.child(2)->child(k) : o.child(k))->setActive(true);
        o.setName(juice ? "finish" : std::string(production::spawnTypeName(kind)));
        return o;
    }
    render::Picture picture(const std::string& name) {
        const std::string path = dir.file(name + ".png");
        if (!frontEnd->saveLastFrame(*rt, path)) return {};
        if (const char* keep = std::getenv("PULP_KEEP_PICTURES"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return rendertest::readPng(path);
    }
    // How many pixels in a square around where a world point falls on the screen pass `match`.
    template <class Match>
    int around(const render::Picture& p, const glm::vec3& world, int half, Match match) const {
        const glm::vec3 s = platform::Camera::main()->worldToScreenPoint(world);
        int n = 0;
        for (int y = int(s.y) - half; y <= int(s.y) + half; ++y)
            for (int x = int(s.x) - half; x <= int(s.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < p.width && y < p.height)
                    n += match(rendertest::pixelAt(p, x, y));
        return n;
    }
    glm::vec3 at(const std::string& path) const {
        return rt->scene.find(path)->transform().position();
    }
};

bool orangeJuice(glm::u8vec3 c) {
    return c.r > 190 && c.g > 90 && c.g < 190 && c.b < 90;
}
// The counts are dark brown on the light floor and the orange tray.
bool labelInk(glm::u8vec3 c) {
    return c.r < 90 && c.g < 70 && c.b < 50;
}

TEST(ProductionPicture, JuiceStandsOnTheCounterAndTheTrayShowsItsCount) {
    ProductionPicture pic;
    SKIP_WITHOUT_OFFSCREEN_CONTEXT(pic);
    pic.seconds(0.1);
    auto& hand = *pic.rt->scene.find("Player/Model/Hand")->getComponent<production::PlayerHand>();
    for (int i = 0; i < 3; ++i) hand.GetItem(&pic.item(SpawnType::oriange));
    hand.GetItem(&pic.item(SpawnType::oriange, true));

    auto& juicer = *pic.rt->scene.find("Installation/Juicer")->getComponent<production::SpawnFin>();
    const glm::vec3 slot0 = pic.at("Installation/Juicer/Slot0");
    const render::Picture before = pic.picture("production-start");
    ASSERT_EQ(before.width, 540);
    const int emptyCounter = pic.around(before, slot0, 12, orangeJuice);
    for (int i = 0; i < 3; ++i) {
        juicer.Spawn(&pic.item(SpawnType::oriange), {});
        pic.seconds(0.4);
    }
    pic.picture("production-cutting");
    pic.seconds(3.5);
    EXPECT_EQ(juicer.finishNum, 3);
    const render::Picture after = pic.picture("production-juice");
    EXPECT_GT(pic.around(after, slot0, 12, orangeJuice), emptyCounter + 40);

    // The tray's "0/8" over its board, and the pile's "4/5" over the player's pile.
    EXPECT_GT(pic.around(after, pic.at("Installation/Tray/Count"), 20, labelInk), 20);
    EXPECT_GT(pic.around(after, pic.at("Player/Model/MaxCvs/Count"), 20, labelInk), 20);
}

}  // namespace
