#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/services/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using prefs_test::prefsFile;
using prefs_test::query;
using prefs_test::readBytes;
using prefs_test::TempFolder;
using prefs_test::writeBytes;

// A sound save with enough keys to span several pages.
void writeSoundSave(const fs::path& folder) {
    Log log;
    log.setEchoToStderr(false);
    auto store = PrefsStore::openFolder(folder, log);
    for (int i = 0; i < 400; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
}

// Overwrites the first page of the primary key's index: the table itself still reads, only an
// integrity check sees the damage.
void damageIndexPage(const fs::path& file) {
    const auto pageSize = std::stoul(query(file, "PRAGMA page_size")[0][0]);
    const auto root = std::stoul(query(
        file, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'")[0][0]);
    std::string bytes = readBytes(file);
    std::fill_n(bytes.begin() + static_cast<long>((root - 1) * pageSize), pageSize, '\x0d');
    writeBytes(file, bytes);
    ASSERT_EQ(query(file, "SELECT count(*) FROM prefs NOT INDEXED")[0][0], "400");
}

struct DamagedCase {
    const char* name;
    std::function<void(const fs::path& folder)> make;
};

const DamagedCase kDamaged[] = {
    {"garbage bytes with sidecars",
     [](const fs::path& folder) {
         writeBytes(folder / "prefs.sqlite", std::string(3000, '#') + "not a database");
         writeBytes(folder / "prefs.sqlite-wal", "wal garbage");
         writeBytes(folder / "prefs.sqlite-journal", "journal garbage");
     }},
    {"truncated",
     [](const fs::path& folder) {
         writeSoundSave(folder);
         fs::resize_file(folder / "prefs.sqlite", fs::file_size(folder / "prefs.sqlite") / 2);
     }},
    {"header only",
     [](const fs::path& folder) {
         writeSoundSave(folder);
         fs::resize_file(folder / "prefs.sqlite", 60);
     }},
    {"index page overwritten",
     [](const fs::path& folder) {
         writeSoundSave(folder);
         damageIndexPage(folder / "prefs.sqlite");
     }},
    {"value column with a type",
     [](const fs::path& folder) {
         query(folder / "prefs.sqlite", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
     }},
    {"no primary key",
     [](const fs::path& folder) {
         query(folder / "prefs.sqlite", "CREATE TABLE prefs(key TEXT, value NOT NULL)");
     }},
    {"settings with an extra column",
     [](const fs::path& folder) {
         query(folder / "prefs.sqlite",
               "CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL, note)");
     }},
    {"prefs is a view",
     [](const fs::path& folder) {
         query(folder / "prefs.sqlite", "CREATE VIEW prefs AS SELECT 'a' AS key, 1 AS value");
     }},
};

std::vector<fs::path> asideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(PrefsRecovery, ADamagedFileIsMovedAsideWholeAndTheStoreStartsFresh) {
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.make(dir.path());
        std::map<std::string, std::string> before;  // suffix -> bytes
        for (const char* suffix : {"", "-wal", "-journal"})
            if (fs::exists(prefsFile(dir).string() + suffix))
                before[suffix] = readBytes(prefsFile(dir).string() + suffix);

        Log log;
        log.setEchoToStderr(false);
        auto store = PrefsStore::openFolder(dir.path(), log);

        const std::vector<fs::path> aside = asideFiles(dir.path());
        ASSERT_FALSE(aside.empty());
        const fs::path moved = aside.front();
        EXPECT_TRUE(std::regex_match(moved.filename().string(),
                                     std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})")))
            << moved;
        for (const auto& [suffix, bytes] : before)
            EXPECT_EQ(readBytes(moved.string() + suffix), bytes) << "suffix '" << suffix << "'";

        ASSERT_EQ(log.history().size(), 1u);
        EXPECT_NE(log.history()[0].find(prefsFile(dir).string() + "\""), std::string::npos)
            << log.history()[0];
        EXPECT_NE(log.history()[0].find(moved.string()), std::string::npos) << log.history()[0];

        EXPECT_TRUE(store->entries().empty());
        store->setInt("Coin", 3);
        store->setSetting("haptics", 1);
        store.reset();
        auto reopened = PrefsStore::openFolder(dir.path(), log);
        EXPECT_EQ(reopened->getInt("Coin"), 3);
        EXPECT_EQ(reopened->setting("haptics"), PrefValue(1));
        EXPECT_EQ(log.history().size(), 1u);
        EXPECT_EQ(asideFiles(dir.path()).size(), aside.size());
    }
}

TEST(PrefsRecovery, AsideNameSkipsNamesThatAreTaken) {
    struct Case {
        const char* name;
        std::vector<std::string> existing;
        std::string expected;
    };
    const std::string base = "prefs.sqlite.corrupt-20240102-030405";
    const Case cases[] = {
        {"free", {}, base},
        {"taken once", {base}, base + "-2"},
        {"taken twice", {base, base + "-2"}, base + "-3"},
        {"only its wal left", {base + "-wal"}, base + "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        for (const std::string& name : c.existing) writeBytes(dir.path() / name, "x");
        EXPECT_EQ(prefs_file::asideName(prefsFile(dir), "20240102-030405"),
                  dir.path() / c.expected);
    }
}

TEST(PrefsRecovery, AFolderThatCannotBeCreatedThrowsANamedError) {
    TempFolder dir;
    writeBytes(dir.path() / "file", "x");
    struct Case {
        fs::path folder;
        std::string reason;
    };
    const Case cases[] = {
        {dir.path() / "file" / "pulpstand", "Not a directory"},
        {dir.path() / "file", "not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        Log log;
        log.setEchoToStderr(false);
        try {
            PrefsStore::openFolder(c.folder, log);
            ADD_FAILURE() << "opened";
        } catch (const PrefsError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.folder.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    EXPECT_EQ(readBytes(dir.path() / "file"), "x");
}

TEST(PrefsRecovery, AFolderThatCannotBeWrittenThrowsANamedError) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder dir;
    const fs::path folder = dir.path() / "locked";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    Log log;
    try {
        PrefsStore::openFolder(folder, log);
        ADD_FAILURE() << "opened";
    } catch (const PrefsError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(folder.string()), std::string::npos) << message;
        EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
    }
    fs::permissions(folder, fs::perms::owner_all);
}

}  // namespace
}  // namespace platform
