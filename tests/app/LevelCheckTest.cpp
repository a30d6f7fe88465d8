/*
 * Tests app::checkLevel by direct calls and through the game program. The shipped levels must give
 * no problems, and copies of one shipped level, each with a single JSON value changed or removed,
 * must give a problem with the expected JSON pointer and wording. The later tests start the
 * program: with --check-level a problem means exit code 1, while a normal headless run prints the
 * problem and still ends with 0. Changed levels go to temporary folders, so the tree under
 * kResources, which the tests share, stays as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/LevelCheck.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kResources = PULP_BUILD_RESOURCES_DIR;

// Joins the problems one per line for failure messages; an empty list gives an empty string.
std::string listed(const std::vector<app::LevelProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += app::describe(p, "level") + "\n";
    return out;
}

TEST(LevelCheck, EveryShippedLevelPasses) {
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(kResources / "levels")) {
        if (entry.path().extension() != ".json") continue;
        ++levels;
        const auto problems = app::checkLevel(entry.path(), kResources);
        EXPECT_TRUE(problems.empty()) << entry.path() << "\n" << listed(problems);
    }
    // Without this floor an empty levels folder would pass, since the loop would check nothing.
    // Further levels may be added without a change here.
    EXPECT_GE(levels, 4);
}

// Level 1 with one fault put in: the check names it at its place in the file.
TEST(LevelCheck, EachFaultIsReportedAtItsPlaceInTheFile) {
    // `put` receives the level's first root object, not the whole file, so its paths lack the
    // "/objects/0" that `location` starts with: r["components"][0]["tableNeedCoin"][2] is reported
    // at /objects/0/components/0/tableNeedCoin/2. `says` need only be a part of the message.
    struct Case {
        const char* fault;
        std::function<void(json& root)> put;
        std::string location;
        std::string says;
    };
    // A wrong value is expected at the value itself, but something absent is expected at what
    // should have held it: erasing one of the five table prices is reported at the list, a missing
    // child at its parent, and the missing next-level zone at the root object.
    const Case cases[] = {
        {"a price of 0", [](json& r) { r["components"][0]["tableNeedCoin"][2] = 0; },
         "/objects/0/components/0/tableNeedCoin/2", "expected a price above 0, got 0"},
        {"a negative price", [](json& r) { r["components"][0]["workerNeedCoin"][0] = -3; },
         "/objects/0/components/0/workerNeedCoin/0", "got -3"},
        {"a free next level", [](json& r) { r["components"][0]["nextLevelNeed"] = 0; },
         "/objects/0/components/0/nextLevelNeed", "expected a price above 0"},
        {"four table prices", [](json& r) { r["components"][0]["tableNeedCoin"].erase(4); },
         "/objects/0/components/0/tableNeedCoin", "expected 5 table prices, got 4"},
        {"too few starting coins", [](json& r) { r["components"][0]["coinNum"] = 5; },
         "/objects/0/components/0/coinNum", "buy the first juicer and the first table"},
        {"a juicer number out of range",
         [](json& r) { r["children"][7]["children"][1]["components"][0]["buildNum"] = 2; },
         "/objects/0/children/7/children/1/components/0/buildNum",
         "expected a juicer number from 0 to 1, got 2"},
        {"a table number out of range",
         [](json& r) {
             // The first number past the end: five tables are numbered 0 to 4.
             r["children"][5]["children"][0]["children"][1]["components"][0]["num"] = 5;
         },
         "/objects/0/children/5/children/0/children/1/components/0/num",
         "expected a table number from 0 to 4, got 5"},
        {"no exit zone",
         [](json& r) { r["children"][6]["children"][7]["children"][0]["components"].erase(0); },
         "/objects/0", "expected a next-level zone"},
        {"the guide's table point missing", [](json& r) { r["children"][5]["children"].erase(1); },
         "/objects/0/children/5", "expected child 1 of lockTable"},
        {"a zone on top of another",
         [](json& r) {
             r["children"][6]["children"][0]["children"][1]["position"] = {3, 0, 1.2};
         },
         "/objects/0/children/6/children/0/children/1", "expected zones apart"},
        {"a zone beyond the walls",
         [](json& r) {
             r["children"][7]["children"][1]["position"] = {0, 0, 60};
         },
         "/objects/0/children/7/children/1", "reachable on foot"},
        {"a scale that overflows", [](json& r) { r["scale"] = 1e38; },
         "/objects/0/children/0/overrides/Ground/scale", "stays finite"},
        {"a locked group shown", [](json& r) { r["children"][6]["active"] = true; },
         "/objects/0/children/6", "expected lockObj to be inactive"},
    };
    std::ifstream in(kResources / "levels/Level1.json");
    const json shipped = json::parse(in);
    testsupport::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh copy for each case, so that faults do not add up from one case to the next.
        json level = shipped;
        c.put(level["objects"][0]);
        const fs::path file = dir.path() / "Level.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before checkLevel reads it.
        std::ofstream(file) << level.dump();
        const auto problems = app::checkLevel(file, kResources);
        // One matching problem is enough: a fault may cause other problems too, and those do not
        // fail the case.
        bool found = false;
        for (const auto& p : problems)
            found =
                found || (p.location == c.location && p.message.find(c.says) != std::string::npos);
        EXPECT_TRUE(found) << listed(problems);
    }
}

TEST(LevelCheck, TheCommandListsTheProblemsAndExitsWithOne) {
    testsupport::TempFolder dir;
    std::ifstream in(kResources / "levels/Level2.json");
    json level = json::parse(in);
    level["objects"][0]["components"][0]["carNeedCoin"][0] = 0;
    std::ofstream(dir.file("bad.json")) << level.dump();
    const auto bad = testsupport::runGame({"--check-level", dir.file("bad.json")});
    EXPECT_EQ(bad.exitCode, 1);
    // The printed form is the file as given on the command line, the JSON pointer, then the
    // message, parted by colons.
    EXPECT_NE(bad.output.find(dir.file("bad.json") +
                              ": /objects/0/components/0/carNeedCoin/0: expected a price above 0"),
              std::string::npos)
        << bad.output;
    const auto good =
        testsupport::runGame({"--check-level", (kResources / "levels/Level2.json").string()});
    EXPECT_EQ(good.exitCode, 0) << good.output;
    // A level file that does not exist gives the same exit code as a faulty one.
    const auto missing = testsupport::runGame({"--check-level", dir.file("missing.json")});
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
}

// The game's own load says what is wrong with a level, where, and plays it all the same; the
// shipped levels load without such a line.
TEST(LevelCheck, TheGameReportsALevelThatCannotBeFinishedWhenItLoadsIt) {
    testsupport::TempFolder dir;
    // The program is pointed at a copy of the resources, because the second run needs a broken
    // Level1.json in place of the shipped one.
    const fs::path copy = dir.path() / "resources";
    fs::copy(kResources, copy, fs::copy_options::recursive);
    const std::vector<std::string> run = {"--headless", "--frames",       "3",
                                          "--data-dir", dir.file("data"), "--resources",
                                          copy.string()};
    const auto shipped = testsupport::runGame(run);
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    // The colon after the file name matters: it matches the start of a problem report, not a mere
    // mention of the file.
    EXPECT_EQ(shipped.output.find("levels/Level1.json:"), std::string::npos) << shipped.output;

    std::ifstream in(kResources / "levels/Level1.json");
    json level = json::parse(in);
    level["objects"][0]["components"][0]["tableNeedCoin"][2] = 0;
    std::ofstream(copy / "levels/Level1.json") << level.dump();
    const auto broken = testsupport::runGame(run);
    // The problem is reported but does not stop the run, unlike with --check-level.
    EXPECT_EQ(broken.exitCode, 0) << broken.output;
    EXPECT_NE(broken.output.find("levels/Level1.json: /objects/0/components/0/tableNeedCoin/2: "
                                 "expected a price above 0, got 0"),
              std::string::npos)
        << broken.output;
}

}  // namespace
