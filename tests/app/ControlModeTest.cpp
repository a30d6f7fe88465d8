/*
 * Drives the real game as a separate process through its control mode: a test writes command
 * lines, reads one JSON answer for each, and compares frames, positions and saved coins. The game
 * advances only when told to step, so frame numbers can be checked exactly. Each test uses its own
 * temporary data folder, and two of them start a second game on the same folder to see what the
 * first one saved.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/ControlledGame.h"
#include "support/DumpLookup.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using testsupport::ControlledGame;
using testsupport::objectIn;
using testsupport::TempFolder;

// The frame count runs through the whole test: 1 after the first step, then 5, 30, 2 and 1 more,
// giving 6, 36, 38 and finally the 39 found in the dump.
TEST(ControlMode, AControlledRunStepsDragsDumpsAndCommitsOnQuit) {
    TempFolder dir;
    int coins = 0;
    {
        // The inner block ends this game before the second one opens the same data folder; coins
        // lives outside it so that both runs can be compared.
        ControlledGame game(
            {"--data-dir", dir.path(), "--fps", "50", "--dump-state", dir.file("end.json")});
        // One frame at 50 fps lasts 0.02 s. The parentheses around the JSON keep the macro from
        // splitting it at its commas.
        EXPECT_EQ(game.send("step"), (json{{"frame", 1}, {"time", 0.02}}));
        EXPECT_EQ(game.send("step 0")["frame"], 1) << "step 0 only reports where the run is";
        const json start = game.send("dump Level1/Player");
        const json player = objectIn(start, "Level1/Player");
        ASSERT_TRUE(player.is_object()) << start.dump();
        // A dump given a path is limited to that object and what lies under it.
        for (const json& o : start["objects"])
            EXPECT_TRUE(o["path"].get<std::string>().starts_with("Level1/Player")) << o["path"];
        EXPECT_EQ(player["localScale"], json::array({1.0, 1.0, 1.0}));
        EXPECT_EQ(start["timeScale"], 1.0);
        EXPECT_EQ(start["hapticTicks"], 0);

        // Press, then drag 100 px to the right, as a finger would.
        EXPECT_EQ(game.send("down 270 700"), (json{{"ok", true}}));
        // The press needs frames of its own before the drag, so that the ring can be seen under
        // the finger.
        game.send("step 5");
        EXPECT_TRUE(game.send("rect Display/Canvas/Joystick/Ring")["active"])
            << "the ring shows under the finger";
        game.send("move 370 700");
        // The finger stays held for 30 frames, 0.6 s at 50 fps, in which the player must cover
        // more than one unit.
        EXPECT_EQ(game.send("step 30")["frame"], 36);
        game.send("up");
        game.send("step 2");
        const json walked = objectIn(game.send("dump Level1/Player"), "Level1/Player");
        EXPECT_GT(walked["position"][0].get<double>(), player["position"][0].get<double>() + 1)
            << "dragged right walks along world +x";
        EXPECT_NEAR(walked["position"][2].get<double>(), player["position"][2].get<double>(), 1e-4);

        coins = game.send("prefs")["prefs"]["Coin"];
        EXPECT_EQ(game.send("key c"), (json{{"ok", true}})) << "key names are taken in any case";
        // The answer to a key only says it was accepted; the 100 coins appear after the following
        // step.
        EXPECT_EQ(game.send("prefs")["prefs"]["Coin"], coins) << "keys apply at the next frame";
        game.send("step");
        EXPECT_EQ(game.send("prefs")["prefs"]["Coin"], coins + 100);

        EXPECT_EQ(game.send("quit"), (json{{"ok", true}}));
        EXPECT_EQ(game.finish(), 0) << game.log();
        // Each earlier answer was already read by send, so anything left over would be stray
        // output.
        EXPECT_EQ(game.rest(), "") << "nothing but answers on standard output";
        std::ifstream in(dir.file("end.json"));
        EXPECT_EQ(json::parse(in)["frame"], 39) << "--dump-state still dumps when the run ends";
    }
    ControlledGame again({"--data-dir", dir.path()});
    EXPECT_EQ(again.send("prefs")["prefs"]["Coin"], coins + 100) << "the coins were saved";
}

// Every bad line gets one error answer and the game goes on, frame after frame.
TEST(ControlMode, BadLinesAreAnsweredWithAnErrorAndTheRunGoesOn) {
    TempFolder dir;
    ControlledGame game({"--data-dir", dir.path()});
    // Covers empty lines, wrong case, missing or extra arguments, numbers that are negative,
    // fractional, not finite or too large, unknown objects, and raw bytes. The one with a zero
    // byte passes its length of 5, since it would otherwise end after "st".
    const std::vector<std::string> bad = {
        "",
        "   \t ",
        "jump",
        "STEP",
        "step -1",
        "step 1.5",
        "step 2 3",
        "step 1000001",
        "step 99999999999999999999999999999",
        "down 10",
        "down 10 20 30",
        "down x 20",
        "down nan 20",
        "move inf 20",
        "move 1e300 20",
        "down 1e7 20",
        "up now",
        "key",
        "key A B",
        "key \x01",
        "prefs all",
        "quit now",
        "screen 1 2",
        "rect",
        "rect No/Such/Object",
        "rect Level1/Player",
        "shot",
        "shot " + dir.file("x.png"),
        std::string("st\0ep", 5),
        "\xff\xfe\x80 \xc3",
        "step\xff",
        std::string(5000, 'x'),
    };
    int frame = 0;
    for (const std::string& line : bad) {
        // Cut to 60 characters because one of the lines is 5000 long.
        SCOPED_TRACE(line.substr(0, 60));
        const json answer = game.send(line);
        ASSERT_TRUE(answer.contains("error")) << answer.dump();
        EXPECT_FALSE(answer["error"].get<std::string>().empty());
        // Proves two things: the bad line did not advance the run, and it gave a single answer,
        // since a second one would be read here in place of the step's.
        EXPECT_EQ(game.send("step")["frame"], ++frame);
    }

    // A line past the reader's limit is skipped whole, with one answer.
    const json tooLong = game.send(std::string(200 * 1024, 's'));
    // The line is 204800 bytes. Had its tail been taken as a further line, the step below would
    // receive that line's answer.
    EXPECT_NE(tooLong["error"].get<std::string>().find("longer than"), std::string::npos)
        << tooLong.dump();
    EXPECT_EQ(game.send("step")["frame"], ++frame);

    // Several lines in one write are answered one by one, in order; a Windows line end is fine.
    game.write("step\r\nbogus\nstep 2\n");
    // Starting from frame n, the three answers are n + 1, an error that leaves the frame alone,
    // and n + 3.
    EXPECT_EQ(json::parse(game.readLine())["frame"], ++frame);
    EXPECT_TRUE(json::parse(game.readLine()).contains("error"));
    EXPECT_EQ(json::parse(game.readLine())["frame"], frame += 2);

    // The last line needs no newline: the end of input answers it, then ends the run.
    game.write("step");
    EXPECT_EQ(game.finish(), 0) << game.log();
    EXPECT_EQ(json::parse(game.rest())["frame"], frame + 1);
}

TEST(ControlMode, ScreenAndRectUseTopLeftPixels) {
    TempFolder dir;
    ControlledGame game({"--data-dir", dir.path()});
    game.send("step 2");
    game.send("down 270 700");
    game.send("step");
    const json ring = game.send("rect Display/Canvas/Joystick/Ring");
    ASSERT_FALSE(ring.contains("error")) << ring.dump();
    // rect gives the top left corner and the size, so the centre is x + w / 2. The ring must be
    // centred on the press at 270, 700 to within half a pixel.
    EXPECT_NEAR(ring["x"].get<double>() + ring["w"].get<double>() / 2, 270, 0.5);
    EXPECT_NEAR(ring["y"].get<double>() + ring["h"].get<double>() / 2, 700, 0.5);
    EXPECT_GT(ring["w"].get<double>(), 0);
    EXPECT_FALSE(game.send("rect Display/Canvas/EndUI")["active"]) << "the end screen is hidden";

    // The camera follows the player from behind and above: the player is on the screen, and a
    // point far behind the camera is not.
    const json player = objectIn(game.send("dump Level1/Player"), "Level1/Player");
    const json& p = player["position"];
    // dump() writes each coordinate as JSON text, which the command takes as a plain number.
    const json at = game.send("screen " + p[0].dump() + " " + p[1].dump() + " " + p[2].dump());
    EXPECT_TRUE(at["visible"]) << at.dump();
    // 270 is half of the default width of 540; the margin of 60 px only asks for roughly the
    // middle.
    EXPECT_NEAR(at["x"].get<double>(), 270, 60) << "the player is near the middle";
    EXPECT_GT(at["y"].get<double>(), 0);
    EXPECT_LT(at["y"].get<double>(), 960);
    const json above = game.send("screen " + p[0].dump() + " " +
                                 std::to_string(p[1].get<double>() + 1) + " " + p[2].dump());
    EXPECT_LT(above["y"].get<double>(), at["y"].get<double>()) << "higher is nearer the top";
    EXPECT_FALSE(game.send("screen 0 0 -100000")["visible"]);
}

TEST(ControlMode, ATerminatedControllerRunSavesAndExitsCleanly) {
    TempFolder dir;
    ControlledGame game({"--data-dir", dir.path()});
    const int coins = game.send("prefs")["prefs"]["Coin"];
    game.send("key C");
    // Keys wait for the next frame, so without these steps there would be no new coins for the
    // signal to put at risk.
    game.send("step 3");
    // The game waits for the next line when the signal comes.
    EXPECT_EQ(game.finishWithSignal(SIGTERM), 0) << game.log();
    // Only a fresh process shows that the coins reached the data folder and not just the first
    // game's memory.
    ControlledGame again({"--data-dir", dir.path()});
    EXPECT_EQ(again.send("prefs")["prefs"]["Coin"], coins + 100);
}

TEST(ControlMode, TheCommandLineRefusesControlWithInputOrAWindow) {
    TempFolder dir;
    // The file exists and holds a line of input, so the refusal cannot come from a missing file.
    std::ofstream(dir.file("in.txt")) << "0 key C\n";
    // In turn: control with a second source of input, control without --headless, and control with
    // a fixed run length.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--control", "--input", dir.file("in.txt")},
          std::vector<std::string>{"--control"},
          std::vector<std::string>{"--headless", "--control", "--frames", "3"}}) {
        const auto r = testsupport::runGame(args);
        // Exit code 2 together with the usage text marks a refused command line, as opposed to the
        // 0 of a run that ended normally.
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find("usage: pulpstand"), std::string::npos) << r.output;
    }
}

}  // namespace
