#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/Runtime.h"
#include "support/ControlledGame.h"
#include "support/DumpLookup.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using testsupport::ControlledGame;
using testsupport::TempFolder;

// The store a previous run left: juicer 0 and table 0 bought, the starting coins taken, the
// guide not yet finished.
void storeBefore(const std::string& dir) {
    platform::RuntimeOptions o;
    o.dataDir = dir;
    o.echoLog = false;
    platform::Runtime r(o);
    for (const char* key : {"buildLevel0", "table0"}) r.prefs().setInt(key, 1);
    r.prefs().setInt("firstCoin", 2);
    r.prefs().save();
}

// The real game played through its control mode at 50 frames a second (one physics tick a
// frame), steering the joystick towards world points from what the state dump says.
class Play {
  public:
    explicit Play(const std::string& dir) : game_({"--data-dir", dir, "--fps", "50"}) {}

    json object(const std::string& path) {
        const json o = testsupport::objectIn(game_.send("dump " + path), path);
        if (!o.is_null()) return o;
        ADD_FAILURE() << "no object " << path << "\n" << game_.log();
        return json::object();
    }
    json component(const std::string& path, const std::string& type) {
        const json c = testsupport::componentIn(object(path), type);
        if (!c.is_null()) return c;
        ADD_FAILURE() << "no " << type << " on " << path;
        return json::object();
    }
    glm::vec3 position(const std::string& path) {
        const json p = object(path)["position"];
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }
    // The items the player carries, bottom first, by name.
    std::vector<std::string> pile() {
        return testsupport::childNames(game_.send("dump " + kHand + "/"), kHand);
    }
    void step(int frames) { game_.send("step " + std::to_string(frames)); }

    // Holds the joystick down and steers straight at (x, z) until the player is within `near`,
    // at most `limit` frames; then lets go. Screen-up is world +z.
    bool walkTo(float x, float z, float near = 0.35f, int limit = 800) {
        game_.send("down 270 700");
        step(1);
        bool arrived = false;
        for (int i = 0; i < limit && !arrived; ++i) {
            const glm::vec3 p = position("Level1/Player");
            const glm::vec2 to(x - p.x, z - p.z);
            const float d = glm::length(to);
            arrived = d < near;
            if (arrived) break;
            const glm::vec2 knob = to / d * (d > 1.f ? 100.f : 30.f);
            game_.send("move " + std::to_string(270.f + knob.x) + " " +
                       std::to_string(700.f - knob.y));
            step(1);
        }
        game_.send("up");
        step(2);
        return arrived;
    }

    json prefs() { return game_.send("prefs")["prefs"]; }
    int hapticTicks() { return game_.send("dump Level1/Player")["hapticTicks"].get<int>(); }

    static inline const std::string kHand = "Level1/Player/Model/Hand";

  private:
    ControlledGame game_;
};

// Walk to the orange trees, fill the pile, carry it to juicer 0's tray and collect the juice at
// its counter: the production chain end to end, with the level-1 guide following along.
TEST(ProductionEndToEnd, FruitFromTheTreesComesOutOfTheJuicerAsJuice) {
    TempFolder dir;
    storeBefore(dir.path());
    Play play(dir.path());
    play.step(1260);  // 25 s: every orange tree has grown its four fruits
    // Juicer 0 is put up by its purchase zone, which shows what was bought at start.
    bool zone = false;
    const json buildZone = play.object("Level1/JuicerArea0/BuildZone");
    for (const json& c : buildZone["components"]) zone = zone || c["type"] == "CheckBuild";
    if (!zone) GTEST_SKIP() << "juicer 0's purchase zone (CheckBuild) is not in this build";
    ASSERT_TRUE(play.object("Level1/JuicerArea0/Installation")["active"].get<bool>())
        << "juicer 0 stands once bought";
    EXPECT_EQ(play.component("Level1/Player/Arrow", "FixDir")["tarTrans"],
              "Level1/Trees/TreeRow/Spot0");

    // The orange tree of spot 2 gives its four fruits, one every 11 ticks; the fifth comes from
    // the tree of spot 1.
    ASSERT_TRUE(play.walkTo(0.8f, 14.7f));
    play.step(50);
    EXPECT_EQ(play.pile(), std::vector<std::string>(4, "oriange"));
    EXPECT_EQ(play.component("Level1/Player/Arrow", "FixDir")["tarTrans"],
              "Level1/JuicerArea0/Installation/Tray");
    ASSERT_TRUE(play.walkTo(-2.2f, 14.7f));
    play.step(15);
    ASSERT_EQ(play.pile().size(), 5u);
    EXPECT_EQ(play.component("Level1/Player/Model/MaxCvs/Count", "WorldLabel")["text"], "Max");

    // At the tray the pile goes down one fruit every 11 ticks and the tray feeds the juicer.
    ASSERT_TRUE(play.walkTo(4.f, 13.6f));
    play.step(60);
    EXPECT_TRUE(play.pile().empty());
    EXPECT_EQ(play.component("Level1/Player/Arrow", "FixDir")["tarTrans"], nullptr);
    EXPECT_EQ(play.prefs()["newGuide"], 5);  // one for every fruit put down
    EXPECT_GE(play.hapticTicks(), 10);       // one at every hand-over
    const json tray = play.component("Level1/JuicerArea0/Installation/Tray", "PutDowm");
    const json juicer = play.component("Level1/JuicerArea0/Installation/Juicer", "SpawnFin");
    EXPECT_EQ(tray["count"].get<int>() + juicer["spawnNum"].get<int>(), 5);
    EXPECT_GE(juicer["spawnNum"].get<int>(), 1);

    // Round the machine to the counter, where the first juices are ready.
    ASSERT_TRUE(play.walkTo(1.4f, 12.5f));
    ASSERT_TRUE(play.walkTo(1.4f, 5.f));
    ASSERT_TRUE(play.walkTo(4.f, 4.6f));
    play.step(200);
    const std::vector<std::string> pile = play.pile();
    ASSERT_FALSE(pile.empty());
    for (const std::string& name : pile) EXPECT_EQ(name, "finish");
    EXPECT_EQ(play.component("Level1/JuicerArea0/Installation/Juicer", "SpawnFin")["finishNum"], 0);
}

}  // namespace
