/*
 * Runs the ForTest component and the GameData load and save functions against real JSON files in a
 * temporary folder. Adding the component stands for one start of the game: it loads both records
 * at once and writes a sample where a file is missing or empty. A file that exists but cannot be
 * used must stay untouched and be reported in the log. The tests therefore compare three things:
 * the record in memory, the text on disk and the log lines.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "progress/ForTest.h"
#include "progress/GameData.h"
#include "shell/ShellTestSupport.h"

namespace {

using progress::ForTest;
using progress::GameData;
using progress::JsonName;
using progress::NormalData;
using progress::SpecialData;
using shell_test::readText;
using shell_test::writeText;

class DataFiles : public ::testing::Test {
  protected:
    // Must be set before run() or any GameData call, since file paths are built from it; otherwise
    // the tests would touch a folder other than their own.
    DataFiles() { r.paths.persistentDataPath = folder.path(); }
    // One run of the game with the test component in its scene.
    ForTest& run() { return r.scene.createObject("ForTest").addComponent<ForTest>(); }
    std::filesystem::path normal() const { return folder.path() / "normal0.json"; }
    std::filesystem::path special() const { return folder.path() / "special0.json"; }

    // Declared before the Runtime, so it is destroyed after it and the folder exists for as long
    // as the Runtime does.
    shell_test::TempFolder folder;
    platform::Runtime r{shell_test::quiet()};
};

TEST_F(DataFiles, FirstRunWritesBothSamplesInReadableForm) {
    run();
    // Compared as raw text because the layout itself is checked: four-space indent, field order
    // and the final newline.
    EXPECT_EQ(
        readText(normal()),
        "{\n    \"text1\": [\n        1\n    ],\n    \"text2\": 5,\n    \"st\": \"mmm\"\n}\n");
    // ordered_json keeps the keys as they stand in the file; the plain json type would sort them
    // and hide a change of order.
    const auto s = nlohmann::ordered_json::parse(readText(special()));
    std::vector<std::string> order;
    for (auto it = s.begin(); it != s.end(); ++it) order.push_back(it.key());
    EXPECT_EQ(order, (std::vector<std::string>{"text1", "text2", "st", "fd"}));
    EXPECT_EQ(s["text1"], nlohmann::json(std::vector<int>(12, 0)));
    EXPECT_EQ(s["text2"], 12);
    EXPECT_EQ(s["st"], "sssss");
    EXPECT_EQ(s["fd"], 0.0);
}

TEST_F(DataFiles, LaterRunsLoadWithoutRewritingAndRecreateOnlyWhatIsMissing) {
    // These values differ from the samples, so finding them after run() proves they were loaded
    // and not replaced by defaults.
    writeText(normal(), R"({"text1": [4, 5], "text2": 9, "st": "mine"})");
    writeText(special(), R"({"text1": [], "text2": 1, "st": "s", "fd": 2.5})");
    const std::string normalBefore = readText(normal());

    ForTest& loaded = run();
    EXPECT_EQ(loaded.normalData.text1, (std::vector<int>{4, 5}));
    EXPECT_EQ(loaded.normalData.st, "mine");
    EXPECT_FLOAT_EQ(loaded.specialData.fd, 2.5f);
    EXPECT_EQ(readText(normal()), normalBefore);

    // Only one of the two files goes, which shows that each is checked on its own: normal0.json
    // stays byte for byte the same while special0.json comes back as the sample.
    std::filesystem::remove(special());
    ForTest& again = run();
    EXPECT_EQ(readText(normal()), normalBefore);
    EXPECT_EQ(again.normalData.text2, 9);
    ASSERT_TRUE(std::filesystem::exists(special()));
    EXPECT_EQ(GameData::LoadNormalData<SpecialData>(JsonName::special, 0)->st, "sssss");
}

TEST_F(DataFiles, AnUnreadableFileIsReportedOnceAndLeftAsItIs) {
    const std::string broken[] = {"{\"text1\": [1, 2", "[1, 2, 3]", R"({"text2": "five"})",
                                  // Numbers the record cannot hold: once cut, wrapped or undefined.
                                  R"({"text2": 2.5})", R"({"text2": 1e300})",
                                  R"({"text2": 4294967296})", R"({"text2": -2147483649})",
                                  R"({"text1": [1, 2.5]})", R"({"text1": [1e20]})",
                                  R"({"text1": 3})"};
    for (const std::string& text : broken) {
        writeText(normal(), text);
        // Clears the lines of the previous text, so the count below covers just the two loads of
        // this round.
        r.log.clearHistory();
        EXPECT_FALSE(GameData::LoadNormalData<NormalData>(JsonName::normal, 0)) << text;

        ForTest& t = run();
        EXPECT_EQ(readText(normal()), text) << "not overwritten";
        EXPECT_TRUE(t.normalData.text1.empty());
        std::size_t lines = 0;
        // Matches on the full path of normal0.json, so messages about other files do not count;
        // each matching line adds 1.
        for (const auto& line : r.log.history())
            lines += line.find(normal().string()) != std::string::npos;
        EXPECT_EQ(lines, 2u) << "one line per load (the direct one and the component's): " << text;
        EXPECT_TRUE(std::filesystem::exists(special())) << "the other file still gets made";
    }
}

TEST_F(DataFiles, AFloatFieldTakesAnyNumberWithinTheFloatRange) {
    // nullopt means the whole load must fail. The largest float is about 3.4e38, so -2.5e38 fits
    // while 1e39 does not. The texts give fd alone, so fields left out must not make a load fail.
    const std::pair<std::string, std::optional<float>> cases[] = {
        {R"({"fd": 3})", 3.f},
        {R"({"fd": -2.5e38})", -2.5e38f},
        {R"({"fd": 1e39})", std::nullopt},
        {R"({"fd": -1e300})", std::nullopt},
        {R"({"fd": "1"})", std::nullopt},
    };
    for (const auto& [text, fd] : cases) {
        SCOPED_TRACE(text);
        writeText(special(), text);
        const auto loaded = GameData::LoadNormalData<SpecialData>(JsonName::special, 0);
        ASSERT_EQ(loaded.has_value(), fd.has_value());
        if (fd) {
            EXPECT_EQ(loaded->fd, *fd);
        }
    }
}

TEST_F(DataFiles, NoFileIsNoRecord) {
    EXPECT_FALSE(GameData::LoadNormalData<NormalData>(JsonName::normal, 3));
    // The number is appended to the record's name, so 12 gives special12.json and each number has
    // a file of its own.
    EXPECT_EQ(GameData::PathOf(JsonName::special, 12), folder.path() / "special12.json");
    NormalData d{{7}, 1, "a"};
    EXPECT_TRUE(GameData::SaveNormalData(d, JsonName::normal, 3));
    EXPECT_EQ(GameData::LoadNormalData<NormalData>(JsonName::normal, 3)->text1,
              std::vector<int>{7});
}

}  // namespace

namespace {

// Writes past `bytes` fail (EFBIG) while this lives, as on a disk that fills up.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Going over the limit raises SIGXFSZ, which by default ends the process; with the signal
        // ignored, the write returns an error that the code under test can handle.
        old_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Lowers only the soft limit. The hard limit stays as it was, so the destructor may raise
        // the soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so that no write can exceed it once the old signal handling
        // is in force. Both settings are process-wide, hence the short scope around a single save.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_);
    }

  private:
    rlimit saved_{};
    void (*old_)(int) = nullptr;
};

TEST_F(DataFiles, AWriteThatFailsLeavesTheOldFileWhole) {
    GameData::SaveNormalData(NormalData{{1}, 5, "old"}, JsonName::normal, 0);
    const std::string before = readText(normal());
    {
        // Eight bytes is less than any NormalData record takes, so the save fails partway through
        // its output.
        const FileSizeLimit full(8);
        EXPECT_FALSE(
            GameData::SaveNormalData(NormalData{{1, 2, 3}, 6, "new"}, JsonName::normal, 0));
    }
    EXPECT_EQ(readText(normal()), before);
    EXPECT_TRUE(r.log.contains("cannot write the data file " + normal().string()));
    // run() is not called in this test, so normal0.json is the one file expected; a leftover
    // temporary file would make it two.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no half-written file is left beside it";
    // With room again the next write lands.
    EXPECT_TRUE(GameData::SaveNormalData(NormalData{{1, 2, 3}, 6, "new"}, JsonName::normal, 0));
    EXPECT_EQ(GameData::LoadNormalData<NormalData>(JsonName::normal, 0)->st, "new");
}

// The empty file an older build's failed write left behind holds nothing: the next start
// writes the sample there again instead of leaving it unreadable for ever.
TEST_F(DataFiles, AnEmptyFileLeftByACutShortWriteIsMadeAnew) {
    writeText(normal(), "");
    ForTest& t = run();
    EXPECT_EQ(t.normalData.st, "mmm");
    // Loads once more from disk, since the component's own copy would hold the sample even if it
    // had never been written.
    EXPECT_EQ(GameData::LoadNormalData<NormalData>(JsonName::normal, 0)->st, "mmm");
    EXPECT_TRUE(r.log.contains("is empty (a write was cut short)"));
}

// A link planted in the data folder under a data file's name is neither read nor written
// through: nothing appears where it points, and what it points at is left alone.
TEST_F(DataFiles, LinksInTheDataFolderAreNotFollowed) {
    shell_test::TempFolder elsewhere;
    const std::filesystem::path target = elsewhere.path() / "target.json";
    // The target does not exist, so the link looks like a missing file, and a plain write of the
    // sample would create target.json in the other folder.
    std::filesystem::create_symlink(target, normal());  // dangling
    writeText(elsewhere.path() / "kept.json", R"({"st": "theirs"})");
    // This link points at a readable record instead: following it would load "theirs", and writing
    // through it would replace kept.json.
    std::filesystem::create_symlink(elsewhere.path() / "kept.json", special());
    ForTest& t = run();
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(readText(elsewhere.path() / "kept.json"), R"({"st": "theirs"})");
    EXPECT_NE(t.specialData.st, "theirs");
    EXPECT_TRUE(r.log.contains("it is a link, which the game does not follow"));
}

}  // namespace
