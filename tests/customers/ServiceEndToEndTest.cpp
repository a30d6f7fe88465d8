#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Runtime.h"
#include "support/ControlledGame.h"
#include "support/DumpLookup.h"
#include "support/QuietRuntime.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using testsupport::ControlledGame;

const char* kPlayer = "Level1/Player";
const char* kHand = "Level1/Player/Model/Hand";
const char* kTable = "Level1/LockTable/TableArea0/Bought/Table";

// The real game in its control mode, steered like a finger on the joystick.
class Game {
  public:
    explicit Game(const testsupport::TempFolder& dir)
        // Seed 3 makes table 0's first order three orange juices.
        : game({"--data-dir", dir.path(), "--fps", "50", "--seed", "3"}) {}

    json object(const std::string& path) {
        const json o = testsupport::objectIn(game.send("dump " + path), path);
        if (!o.is_null()) return o;
        ADD_FAILURE() << "no object " << path;
        return json::object();
    }
    json component(const std::string& path, const std::string& type) {
        const json c = testsupport::componentIn(object(path), type);
        if (!c.is_null()) return c;
        ADD_FAILURE() << "no " << type << " on " << path;
        return json::object();
    }
    // Juices (or fruit) in the player's hand: the hand object's children.
    int carried() {
        const std::string hand = kHand;
        return static_cast<int>(
            testsupport::childNames(game.send("dump " + hand + "/"), hand).size());
    }
    glm::vec2 player() {
        const json p = object(kPlayer)["position"];
        return {p[0].get<float>(), p[2].get<float>()};
    }
    int coins() { return game.send("prefs")["prefs"].value("Coin", 0); }

    // Drags the joystick towards (x, z) on the floor until the player stands there: screen-up
    // walks along world +z, screen-right along +x. `onFrame` runs after every frame.
    void walkTo(float x, float z, const std::function<void()>& onFrame = {}) {
        const auto step = [&](bool far) {
            game.send(far && !onFrame ? "step 2" : "step");
            if (onFrame) onFrame();
        };
        game.send("down 270 600");
        step(false);
        for (int frame = 0; frame < 1500; ++frame) {
            const glm::vec2 d = glm::vec2(x, z) - player();
            if (glm::length(d) < 0.15f) break;
            const glm::vec2 dir = glm::normalize(d) * (glm::length(d) < 1.f ? 30.f : 100.f);
            game.send("move " + std::to_string(int(270 + dir.x)) + " " +
                      std::to_string(int(600 - dir.y)));
            step(glm::length(d) > 1.5f);
        }
        game.send("up");
        step(false);
        const glm::vec2 at = player();
        EXPECT_LT(glm::distance(at, glm::vec2(x, z)), 0.4f)
            << "stuck at " << at.x << ", " << at.y << " on the way to " << x << ", " << z;
    }
    // Steps until `done` holds, at most `seconds` of game time.
    template <class Done>
    bool waitFor(Done done, double seconds) {
        for (int i = 0; i < int(seconds * 50); i += 10) {
            if (done()) return true;
            game.send("step 10");
        }
        return done();
    }

    ControlledGame game;
};

// With juicer 0 and table 0 bought: fruit from a tree, juice from the juicer, juice to the
// table's customer, and the order's coins into the wallet, one by one, and into the save.
TEST(ServiceEndToEnd, JuiceServedAtATableShrinksTheOrderAndItsCoinsReachTheSave) {
    testsupport::TempFolder dir;
    {
        platform::RuntimeOptions o = testsupport::quiet();
        o.dataDir = dir.path();
        platform::Runtime before(o);
        for (const char* key : {"buildLevel0", "table0", "newGuide"}) before.prefs().setInt(key, 1);
        before.prefs().setInt("firstCoin", 2);
        before.prefs().setInt("Coin", 0);
    }
    int balance = 0;
    {
        Game g(dir);
        g.game.send("step 10");
        // The purchase zones switch on what the save says is bought.
        const json zone = g.object("Level1/LockTable/TableArea0/Zone");
        if (zone["components"].empty())
            GTEST_SKIP() << "this build has no purchase zones to switch table 0 and juicer 0 on";
        ASSERT_TRUE(g.object(kTable)["active"]) << "table 0 is bought";
        const json order = g.component(kTable, "TableNeed");
        const int wanted = order["needList"][1];
        const int tip = order["tip"];
        ASSERT_EQ(order["needList"][0], 0);
        ASSERT_GE(wanted, 1);

        // Oranges from the nearest orange tree, then into juicer 0's tray.
        g.walkTo(1.8f, 8.f);
        g.walkTo(0.8f, 14.6f);
        ASSERT_TRUE(g.waitFor([&] { return g.carried() >= wanted; }, 40)) << "no fruit";
        g.walkTo(4.f, 13.8f);
        ASSERT_TRUE(g.waitFor([&] { return g.carried() == 0; }, 10)) << "the tray took nothing";
        // Round the machine to the walkway, where its juice is collected.
        g.walkTo(6.5f, 13.f);
        g.walkTo(6.5f, 5.f);
        g.walkTo(4.f, 5.f);
        ASSERT_TRUE(g.waitFor([&] { return g.carried() >= wanted; }, 40)) << "no juice";

        // At the table every juice taken shrinks the order by one, one every 11 ticks.
        int left = wanted;
        int frame = 0;
        std::vector<int> takenAt;
        const auto watch = [&] {
            ++frame;
            const int now = g.component(kTable, "TableNeed")["needList"][1];
            if (now == left) return;
            EXPECT_EQ(now, left - 1) << "frame " << frame;
            left = now;
            takenAt.push_back(frame);
        };
        g.walkTo(1.5f, 4.6f, watch);
        g.walkTo(0.3f, 3.7f, watch);
        for (int i = 0; i < 50 && left > 0; ++i) {
            g.game.send("step");
            watch();
        }
        ASSERT_EQ(left, 0);
        ASSERT_EQ(takenAt.size(), std::size_t(wanted));
        for (std::size_t i = 1; i < takenAt.size(); ++i) EXPECT_EQ(takenAt[i] - takenAt[i - 1], 11);
        EXPECT_EQ(g.carried(), 0);

        // The player still stands at the table: the coins are collected as soon as they lie
        // there and reach the wallet one at a time.
        const int start = g.coins();
        int last = start;
        int arrivals = 0;
        for (int f = 0; f < 300; ++f) {
            g.game.send("step");
            const int now = g.coins();
            EXPECT_LE(now - last, 1) << "frame " << f;
            arrivals += now != last ? 1 : 0;
            last = now;
        }
        EXPECT_EQ(last - start, tip - 1);
        EXPECT_EQ(arrivals, tip - 1);
        balance = last;
        EXPECT_EQ(g.game.send("quit"), (json{{"ok", true}}));
        EXPECT_EQ(g.game.finish(), 0) << g.game.log();
    }
    platform::RuntimeOptions o = testsupport::quiet();
    o.dataDir = dir.path();
    platform::Runtime after(o);
    EXPECT_EQ(after.prefs().getInt("Coin"), balance);
}

}  // namespace
