/*
 * Drives LevelProcess through a small level loaded from JSON and checks which groups are on, where
 * the guide arrow points and what reaches the store. A layout comes about in two ways: Init
 * derives it from stored progress, and OnFinish records a purchase and switches groups at once.
 * GetCoin, GetItem and Put move the arrow between purchases. Init can leave a group on for a
 * moment before hiding it, so some tests run a few frames before they look at the settled layout.
 * The arrow and the player are reached through static pointers, so a test keeps one rig alive at a
 * time.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "platform/resources/SceneLoader.h"
#include "player/FixDir.h"
#include "player/PlayerMove.h"
#include "progress/LevelProcess.h"
#include "shell/ShellTestSupport.h"

namespace {

using progress::LevelProcess;
using shell_test::quiet;

// The groups and guide points a level file provides, the arrow and a player for the camera
// move; `lockTables` holds one group or none.
std::string levelFile(bool withLockTables) {
    // The CarTables object is in the level either way; this list alone decides whether
    // LevelProcess knows of it. That lets the same checks run on both variants.
    const std::string lockTables = withLockTables ? R"(["Level/CarTables"])" : "[]";
    return R"({"objects": [
      {"name": "Level",
       "components": [{"type": "LevelProcess", "startCoin": "Level/StartCoin",
         "lockObj": "Level/LockObj", "lockTable": "Level/LockTable",
         "hideBuild": "Level/HideBuild", "lockTree": "Level/Trees/LockTree",
         "putPos": "Level/PutPos", "lockTables": )" +
           lockTables + R"(}],
       "children": [
         {"name": "Player", "components": [{"type": "PlayerMove"}],
          "children": [{"name": "Model"}, {"name": "CameraRig"},
                       {"name": "Arrow", "components": [{"type": "FixDir"}],
                        "children": [{"name": "Pointer", "active": false}]}]},
         {"name": "StartCoin"},
         {"name": "HideBuild"},
         {"name": "LockTable", "active": false,
          "children": [{"name": "Tables"}, {"name": "TableGuide"}]},
         {"name": "LockObj", "active": false},
         {"name": "Trees", "children": [
           {"name": "TreeRow", "children": [{"name": "TreeGuide"}]},
           {"name": "LockTree", "active": false}]},
         {"name": "PutPos"},
         {"name": "CarTables", "active": false}
       ]}
    ]})";
}

// What Init or OnFinish leave switched on, and where the arrow points ("" for nothing).
struct Layout {
    // The tests fill this by position, so a change in the order of these flags would silently
    // change what the expected layouts mean.
    bool lockObj, lockTable, hideBuild, lockTree, carTables;
    std::string target;
};

using Stored = std::map<std::string, int>;

// A runtime with the small level above in its scene, the store filled first.
struct LevelRig {
    platform::Runtime r{quiet()};
    platform::GameObject* level = nullptr;
    LevelProcess* process = nullptr;

    explicit LevelRig(const Stored& stored, bool withLockTables = true) {
        app::registerAllComponents();
        // The store has to be filled before Init runs, since Init reads the layout from it.
        for (const auto& [key, value] : stored) r.prefs().setInt(key, value);
        platform::SceneLoader loader("level.json",
                                     [](const std::string& name) -> const platform::GameObject& {
                                         // The small level uses no templates, so a request for one
                                         // fails the test with its name.
                                         throw std::runtime_error("no template " + name);
                                     });
        auto roots = loader.load(nlohmann::json::parse(levelFile(withLockTables)));
        // The file has a single root. The scene takes ownership of it, so `level` and `process`
        // are plain pointers that live as long as `r`.
        level = &r.scene.adopt(std::move(roots.front()));
        process = level->getComponent<LevelProcess>();
    }

    bool on(const char* path) const { return level->find(path)->activeSelf(); }
    platform::Transform& at(const char* path) const { return level->find(path)->transform(); }
    // The default of -99 tells a key that was never written from one that holds 0.
    int stored(const char* key) { return r.prefs().getInt(key, -99); }

    std::string target() const {
        platform::Transform* t = player::FixDir::fixDir->tarTrans.get();
        // An arrow without a target is a normal state, for instance once the guide is over, and
        // reads as an empty string.
        return t ? t->gameObject().name() : "";
    }

    void expectLayout(const Layout& want) const {
        EXPECT_EQ(on("LockObj"), want.lockObj) << "lockObj";
        EXPECT_EQ(on("LockTable"), want.lockTable) << "lockTable";
        EXPECT_EQ(on("HideBuild"), want.hideBuild) << "hideBuild";
        EXPECT_EQ(on("Trees/LockTree"), want.lockTree) << "lockTree";
        EXPECT_EQ(on("CarTables"), want.carTables) << "lockTables";
        EXPECT_EQ(target(), want.target) << "guide target";
    }

    // The camera move is recognised by the player's limitMove flag, not by where the camera is.
    bool cameraMoving() const { return player::PlayerMove::playerMove->limitMove; }
};

// Six of these frames make 0.12 s, just past the 0.1 s after which the delayed hides are due.
constexpr double kFrame = 0.02;

TEST(LevelProcess, InitRestoresTheLayoutFromTheStore) {
    struct Case {
        const char* what;
        Stored stored;
        bool withLockTables;
        Layout rightAway;
        Layout afterHides;  // 0.1 s later
    };
    // HideBuild settles to off once the juicer stands, except when the juicer is at level 1 and
    // table 0 is owned: there it stays on. The car cases differ in lockTables alone: with the
    // group the trees end up off, without it they stay on.
    const Case cases[] = {
        {"fresh level 1",
         {{"Level", 1}},
         true,
         {false, false, true, false, false, "StartCoin"},
         {false, false, true, false, false, "StartCoin"}},
        {"starting coins taken",
         {{"Level", 1}, {"firstCoin", 2}},
         true,
         {false, false, true, false, false, "HideBuild"},
         {false, false, true, false, false, "HideBuild"}},
        {"juicer built, no table",
         {{"Level", 1}, {"firstCoin", 1}, {"buildLevel0", 1}},
         true,
         {false, true, true, false, false, "TableGuide"},
         {false, true, false, false, false, "TableGuide"}},
        {"table bought",
         {{"Level", 1}, {"buildLevel0", 1}, {"table0", 1}},
         true,
         {true, true, true, false, false, "TreeGuide"},
         {true, true, true, false, false, "TreeGuide"}},
        {"juicer at level 2",
         {{"Level", 1}, {"buildLevel0", 2}, {"table0", 1}},
         true,
         {true, true, true, true, false, "TreeGuide"},
         {true, true, false, true, false, "TreeGuide"}},
        {"car bought",
         {{"Level", 1}, {"buildLevel0", 2}, {"table0", 1}, {"carLevel", 1}},
         true,
         {true, true, true, true, true, "TreeGuide"},
         {true, true, false, false, true, "TreeGuide"}},
        {"car bought, no lockTables",
         {{"Level", 1}, {"buildLevel0", 2}, {"table0", 1}, {"carLevel", 1}},
         false,
         {true, true, true, true, false, "TreeGuide"},
         {true, true, false, true, false, "TreeGuide"}},
        {"guide over",
         {{"Level", 1}, {"buildLevel0", 1}, {"newGuide", 1}},
         true,
         {false, true, true, false, false, ""},
         {false, true, false, false, false, ""}},
        {"level 3, juicer built",
         {{"Level", 3}, {"buildLevel0", 1}},
         true,
         {false, true, true, true, false, ""},
         {false, true, false, true, false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRig rig(c.stored, c.withLockTables);
        rig.process->Init();
        // Groups that are due to be hidden still count as on here. With the juicer at level 2,
        // HideBuild is on in this check and off in the one after the frames.
        rig.expectLayout(c.rightAway);
        rig.r.frames(6, kFrame);
        rig.expectLayout(c.afterHides);
        // Restoring a save must not start the camera move, even when the first table is already
        // owned; the move belongs to the purchase.
        EXPECT_FALSE(rig.cameraMoving());
    }
}

TEST(LevelProcess, GuideLeadsThroughTheFirstStepsOfLevelOne) {
    LevelRig rig({{"Level", 1}});
    rig.process->Init();
    EXPECT_EQ(rig.target(), "StartCoin");

    rig.process->GetCoin();
    EXPECT_EQ(rig.target(), "HideBuild");

    // An item picked up before the tree step changes nothing.
    rig.process->GetItem();
    EXPECT_EQ(rig.target(), "HideBuild");

    // Type 2 is a juicer and 0 its slot. HideBuild is off straight after this call with no frame
    // run, unlike the delayed hide after Init.
    rig.process->OnFinish(2, 0);
    EXPECT_EQ(rig.stored("buildLevel0"), 1);
    rig.expectLayout({false, true, false, false, false, "TableGuide"});

    // The first table opens LockObj, brings HideBuild back and starts the camera move.
    rig.process->OnFinish(1, 0);
    EXPECT_EQ(rig.stored("table0"), 1);
    rig.expectLayout({true, true, true, false, false, "TreeGuide"});
    EXPECT_TRUE(rig.cameraMoving());

    // Any carrier's item moves the arrow on, a worker's just as the player's.
    rig.process->GetItem();
    EXPECT_EQ(rig.target(), "PutPos");
    // A second item leaves the arrow at PutPos, because that step waits for Put.
    rig.process->GetItem();
    EXPECT_EQ(rig.target(), "PutPos");

    rig.process->Put();
    EXPECT_EQ(rig.target(), "");
    EXPECT_EQ(rig.stored("newGuide"), 1);
    // newGuide keeps counting after the guide is over, so code that asks whether it has ended
    // cannot compare with exactly 1.
    rig.process->Put();
    EXPECT_EQ(rig.stored("newGuide"), 2);
}

// A fruit put into the tray ends the guide for good, also when it comes before a step the
// guide was still waiting for: the purchases after it open the level without bringing the
// arrow back.
TEST(LevelProcess, GuideEndedByTheFirstFruitStaysEnded) {
    LevelRig rig({{"Level", 1}});
    rig.process->Init();
    rig.process->GetCoin();
    rig.process->OnFinish(2, 0);
    EXPECT_EQ(rig.target(), "TableGuide");
    // The arrow still waits for the first table, so this Put comes before both the table step and
    // the tree step.
    rig.process->Put();
    EXPECT_EQ(rig.target(), "");

    rig.process->OnFinish(1, 0);
    rig.expectLayout({true, true, true, false, false, ""});
    EXPECT_TRUE(rig.cameraMoving()) << "the first table's camera move is no part of the guide";
    // During the guide an item would move the arrow from the trees to PutPos; with the guide ended
    // it must not set a target again.
    rig.process->GetItem();
    EXPECT_EQ(rig.target(), "");
}

TEST(LevelProcess, OnLevelThreeTheFirstJuicerOpensTablesAndTreesWithoutGuideOrCamera) {
    LevelRig rig({{"Level", 3}});
    rig.process->Init();
    rig.process->OnFinish(2, 0);
    // LockTree is already on with the juicer at level 1, whereas on level 1 the same purchase
    // leaves it off until the juicer reaches level 2.
    rig.expectLayout({false, true, false, true, false, ""});
    rig.process->OnFinish(1, 0);
    rig.expectLayout({true, true, true, true, false, ""});
    EXPECT_FALSE(rig.cameraMoving());
    // On level 1 these two calls move the arrow on; here they must leave it without a target.
    rig.process->GetCoin();
    rig.process->GetItem();
    EXPECT_EQ(rig.target(), "");
}

TEST(LevelProcess, SecondJuicerSwitchesGroupsOnlyByTheFirstJuicersLevel) {
    LevelRig rig({{"Level", 1}, {"buildLevel0", 1}, {"table0", 1}});
    rig.process->Init();
    // Lets any hides that Init started run out, so the layouts below show what OnFinish does.
    rig.r.frames(6, kFrame);
    rig.process->OnFinish(2, 1);
    EXPECT_EQ(rig.stored("buildLevel1"), 1);
    // Juicer 1 is now built, but juicer 0 is still at level 1, so the trees stay off and HideBuild
    // stays on.
    rig.expectLayout({true, true, true, false, false, "TreeGuide"});

    rig.process->OnFinish(2, 0);  // juicer 0 to level 2
    rig.expectLayout({true, true, false, true, false, "TreeGuide"});
    // Switched on by hand so that the next purchase has something to hide. Juicer 0 is at level 2
    // by then, so buying for juicer 1 must switch it off again.
    rig.level->find("HideBuild")->setActive(true);
    rig.process->OnFinish(2, 1);
    rig.expectLayout({true, true, false, true, false, "TreeGuide"});
}

TEST(LevelProcess, CarSwitchesItsTablesOnAndTheTreesOffUnlessThereAreNone) {
    for (const bool withLockTables : {true, false}) {
        SCOPED_TRACE(withLockTables);
        LevelRig rig({{"Level", 2}, {"buildLevel0", 1}}, withLockTables);
        rig.process->Init();
        // On level 2 a juicer at level 1 is enough to open the trees. Without this the check after
        // the car purchase could pass with the trees never having been on.
        ASSERT_TRUE(rig.on("Trees/LockTree"));
        rig.process->OnFinish(3, 0);
        EXPECT_EQ(rig.stored("carLevel"), 1);
        EXPECT_EQ(rig.on("CarTables"), withLockTables);
        // The trees give way to the car tables, so with no such tables to show they must stay.
        EXPECT_EQ(rig.on("Trees/LockTree"), !withLockTables);
    }
}

TEST(LevelProcess, OnFinishRecordsEachKind) {
    LevelRig rig({{"Level", 2}});
    // Init is not called in this test: recording a purchase does not depend on it.
    rig.process->OnFinish(1, 3);
    EXPECT_EQ(rig.stored("table3"), 1);
    // Reads 0 and not -99, so the key of a table that was not bought exists after the purchase of
    // another one.
    EXPECT_EQ(rig.stored("table0"), 0);
    rig.process->OnFinish(4, 1);
    rig.process->OnFinish(4, 0);
    rig.process->OnFinish(4, 2);
    rig.process->OnFinish(5, 0);
    rig.process->OnFinish(9, 0);
    EXPECT_EQ(rig.stored("waiterLevel"), 1);
    // Of the three type 4 calls, slot 1 goes to waiterLevel, while slots 0 and 2 both count
    // towards workerLevel.
    EXPECT_EQ(rig.stored("workerLevel"), 2);
    EXPECT_EQ(rig.stored("shoeLevel"), 1);
    // A slot outside the lists records nothing rather than writing past them.
    rig.process->OnFinish(1, 5);
    // Tables have slots 0 to 4 and juicers slots 0 and 1, so this call and the one before it use
    // the first slot past each end.
    rig.process->OnFinish(2, 2);
    EXPECT_FALSE(rig.r.prefs().hasKey("table5"));
    EXPECT_FALSE(rig.r.prefs().hasKey("buildLevel2"));
}

// Level 1's starting coins pay for the juicer's upgrade before the first table: that table
// must still open the rest of the level, or nothing more could ever be bought there.
TEST(LevelProcess, TheFirstTableOpensTheLevelAlsoAfterTheJuicerUpgrade) {
    for (const int juicerLevel : {1, 2}) {
        LevelRig rig({{"Level", 1}, {"buildLevel0", juicerLevel}});
        rig.process->Init();
        rig.r.frames(6, kFrame);
        // LockObj must be off in the settled state first, or the check after the purchase would
        // prove nothing.
        EXPECT_FALSE(rig.on("LockObj"));
        rig.process->OnFinish(1, 0);
        EXPECT_TRUE(rig.on("LockObj")) << "juicer level " << juicerLevel;
    }
}

}  // namespace
