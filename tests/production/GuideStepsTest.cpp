#include <string>

#include "player/FixDir.h"
#include "production/ProductionTestSupport.h"
#include "production/SpawnOri.h"
#include "progress/LevelData.h"
#include "progress/LevelProcess.h"

namespace production_test {
namespace {

// Level 1 at the tree step of the guide: a level root with its tree guide point and the tray
// point, and the arrow aimed at the tree.
struct GuideAtTheTree {
    explicit GuideAtTheTree(Stations& s) {
        s.r.prefs().setInt("Level", 1);
        platform::Scene& scene = s.r.scene;
        platform::GameObject& level = scene.createObject("Level");
        level.addComponent<progress::LevelData>();
        process = &level.addComponent<progress::LevelProcess>();
        platform::GameObject& trees = scene.createObject("Trees", &level);
        scene.createObject("TreeGuide", &scene.createObject("TreeRow", &trees));
        process->lockTree = &scene.createObject("LockTree", &trees);
        process->putPos = &scene.createObject("PutPos", &level).transform();
        scene.createObject("Arrow", &level).addComponent<player::FixDir>();
        player::FixDir::fixDir->tarTrans = process->treeGuide();
    }
    std::string target() const {
        const platform::Transform* t = player::FixDir::fixDir->tarTrans.get();
        return t ? t->gameObject().name() : "";
    }
    progress::LevelProcess* process = nullptr;
};

// A helper's fruit leads the guide on as the player's does: picked up, the arrow turns to the
// trays; put on a tray, the guide is over.
TEST(GuideSteps, AnyCarriersPickUpAndPutDownLeadTheGuide) {
    for (const char* who : {"Player", "Worker"}) {
        SCOPED_TRACE(who);
        Stations s;
        GuideAtTheTree guide(s);
        auto& tree = s.component<production::SpawnOri>("Spot/OrangeTree");
        tree.spawnTime = tree.maxSpawnTime;
        s.seconds(0.7);
        ASSERT_EQ(guide.target(), "TreeGuide");

        s.place(who, {0.8f, 0.f, 40.f});
        s.ticks(2);
        ASSERT_EQ(s.hand(who).handItemNum(), 1);
        EXPECT_EQ(guide.target(), "PutPos");

        s.place(who, {0.f, 0.f, 2.6f});
        s.ticks(2);
        ASSERT_EQ(s.hand(who).handItemNum(), 0);
        EXPECT_EQ(guide.target(), "");
        EXPECT_EQ(s.r.prefs().getInt("newGuide", 0), 1);
    }
}

}  // namespace
}  // namespace production_test
