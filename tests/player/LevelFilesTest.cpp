#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessFrontEnd.h"
#include "app/Registration.h"
#include "app/Session.h"
#include "platform/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render_data/Animator.h"
#include "platform/ui/Camera.h"
#include "player/FixDir.h"
#include "player/PlayerMove.h"
#include "player/PlayerTestSupport.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"
#include "support/TempFolder.h"

namespace player_test {
namespace {

// Each level template as shipped shows the level with nothing bought, with the structure the
// player, the layout and the guide look up by child index.
TEST(LevelFiles, EachLevelHasItsPlayerGroupsAndPrices) {
    app::registerAllComponents();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        platform::Runtime r(quiet());
        platform::GameObject& level =
            r.scene.instantiate(r.resources.loadTemplate("levels/Level" + std::to_string(n)));

        auto* data = level.getComponent<progress::LevelData>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->tableNeedCoin.size(), 5u);
        // Nothing is earned before the first juicer and the first table: the starting coins
        // must buy both.
        ASSERT_FALSE(data->bulidNeedCoin.empty());
        EXPECT_GE(data->coinNum, data->bulidNeedCoin[0] + data->tableNeedCoin[0]);
        // Shoes carry over from level to level, so each list outlasts the shoes a player brings.
        EXPECT_GE(data->shoeNeedCoin.size(), 10u);

        auto* process = level.getComponent<progress::LevelProcess>();
        ASSERT_NE(process, nullptr);
        ASSERT_TRUE(process->startCoin && process->putPos && process->lockObj &&
                    process->lockTable && process->hideBuild && process->lockTree);
        EXPECT_NE(process->tableGuide(), nullptr);
        EXPECT_NE(process->treeGuide(), nullptr);
        EXPECT_FALSE(process->lockObj->activeSelf());
        EXPECT_FALSE(process->lockTable->activeSelf());
        EXPECT_TRUE(process->hideBuild->activeSelf());
        EXPECT_FALSE(process->lockTree->activeSelf());
        EXPECT_FALSE(process->lockTables.empty());
        for (const auto& group : process->lockTables) {
            ASSERT_TRUE(group);
            EXPECT_FALSE(group->activeSelf());
        }

        player::PlayerMove* player = player::PlayerMove::playerMove.get();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->gameObject().isDescendantOf(level));
        platform::GameObject& root = player->gameObject();
        EXPECT_EQ(player->anm.get(), root.child(0)->getComponent<platform::Animator>());
        EXPECT_NE(root.child(0)->find("Hand"), nullptr);
        EXPECT_EQ(player->shoes.size(), 2u);
        EXPECT_EQ(platform::Camera::main(),
                  root.child(1)->getComponentInChildren<platform::Camera>());
        ASSERT_TRUE(player->cTarTrans);
        EXPECT_TRUE(player->cTarTrans->gameObject().isDescendantOf(level));
        ASSERT_NE(player::FixDir::fixDir.get(), nullptr);
        EXPECT_TRUE(player::FixDir::fixDir->gameObject().isDescendantOf(root));
        // The camera looks down at the player from behind.
        const glm::vec3 look = root.child(1)->transform().forward();
        EXPECT_LT(look.y, -0.5f);
        EXPECT_GT(look.z, 0.3f);
    }
}

// Walls keep the player on the floor however long it walks into them.
TEST(LevelFiles, WallsStopThePlayerAtTheEdgeOfTheFloor) {
    testsupport::TempFolder dir;
    const std::string input = dir.file("input.txt");
    // Down, then far to the lower left, held for eight seconds: into the corner of two walls.
    std::ofstream(input) << "0.1 down 270 480\n0.2 move 100 650\n8.2 up\n";
    app::Options o;
    o.headless = true;
    o.fps = 50;
    o.dataDir = dir.path();
    o.inputFile = input;
    app::Session game(o, std::make_unique<app::HeadlessFrontEnd>(o.fps));
    float lowestX = 0.f;
    for (int frame = 0; frame < 450; ++frame) {
        game.step();
        lowestX = std::min(lowestX, player::PlayerMove::playerMove->transform().position().x);
    }
    const glm::vec3 p = player::PlayerMove::playerMove->transform().position();
    // The left wall's inner face is at x = -9, the back wall's at z = -8; the body is 0.8 wide.
    EXPECT_GT(lowestX, -8.7f);
    EXPECT_LT(p.x, -8.4f);
    EXPECT_GT(p.z, -7.7f);
    EXPECT_LT(p.z, -7.4f);
}

}  // namespace
}  // namespace player_test
