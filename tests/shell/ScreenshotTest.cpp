/*
 * Checks the screenshot key from key press to requested file: the folder per screen size, the file
 * name, the log line and the frozen clock. The game only queues the paths it wants written, and
 * the tests play the front end that takes them and creates the files. Each shot therefore follows
 * the same order: press, one frame, capture.
 */
#include <gtest/gtest.h>

#include <regex>

#include "shell/ScreenshotTool.h"
#include "shell/ShellTestSupport.h"

namespace {

using shell_test::Game;

constexpr double kFrame = 1.0 / 60;

// The last screenshot line in the log.
std::string lastShotLine(const platform::Log& log) {
    for (auto it = log.history().rbegin(); it != log.history().rend(); ++it)
        if (it->find("***截图成功:") != std::string::npos) return *it;
    // With no such line the result is empty, so a missing log entry fails the comparisons instead
    // of crashing them.
    return {};
}

// What a front end does after drawing: writes the file the game asked for.
std::vector<std::filesystem::path> capture(platform::Runtime& r) {
    // Taking the paths also empties the queue, which is why each later capture sees exactly one
    // new shot.
    auto shots = r.screenshots.take();
    for (const auto& p : shots) shell_test::writeText(p, "png");
    return shots;
}

TEST(Screenshot, FreezesAndCountsTheShotsOfEachSize) {
    Game g;
    g.r.setScreenSize(1080, 1920);
    g.boot();
    g.r.frame(kFrame);

    g.press("P");
    g.r.frame(kFrame);
    EXPECT_EQ(g.r.time.timeScale, 0);
    const std::filesystem::path folder = g.folder.path() / "PulpStand_Screenshot" / "1080x1920";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    const auto first = capture(g.r);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].parent_path(), folder);
    // The part after the size is lower-case hex in the 8-4-4-4-12 grouping of a UUID.
    const std::regex name(
        "1080x1920_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.png");
    EXPECT_TRUE(std::regex_match(first[0].filename().string(), name)) << first[0];
    EXPECT_EQ(lastShotLine(g.r.log), "***截图成功:" + first[0].filename().string() +
                                         "  |***存放路径" + folder.string() + "  |***该尺寸数量1");

    // Frozen: scaled time stands still, the keys still answer.
    const double frozenAt = g.r.time.time;
    // A second press must not unfreeze the game; it only adds another shot.
    g.press("P");
    g.r.frame(kFrame);
    EXPECT_EQ(g.r.time.time, frozenAt);
    const auto second = capture(g.r);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]);
    EXPECT_EQ(second[0].parent_path(), folder);
    EXPECT_NE(lastShotLine(g.r.log).find("  |***该尺寸数量2"), std::string::npos);

    // A new size gets its own folder, and its count starts again at 1.
    g.r.setScreenSize(720, 1280);
    g.press("P");
    g.r.frame(kFrame);
    const auto third = capture(g.r);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].parent_path(), g.folder.path() / "PulpStand_Screenshot" / "720x1280");
    EXPECT_NE(lastShotLine(g.r.log).find("  |***该尺寸数量1"), std::string::npos);
}

TEST(Screenshot, FolderJoinsItsPartsWithSeparators) {
    EXPECT_EQ(shell::screenshotFolder("/home/p/.local/share/pulpstand", "PulpStand", 540, 960),
              std::filesystem::path("/home/p/.local/share/pulpstand/PulpStand_Screenshot/540x960"));
}

}  // namespace
