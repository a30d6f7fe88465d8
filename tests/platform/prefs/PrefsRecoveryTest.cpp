/*
 * Opens save folders that are damaged, blocked, in use or out of reach, and checks which of two
 * ways PrefsStore::openFolder takes. Bad contents in prefs.sqlite are moved aside under a dated
 * name together with the sidecar files, one log line tells why, and the store starts empty. Where
 * the path holds a folder or a pipe, another store has the folder, or the folder cannot be made or
 * written, it throws a PrefsError whose text names the cause and changes nothing. The helpers at
 * the top make the saves, and the kDamaged table drives the first test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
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
    // There is no commitFrame here: the keys reach the file when the store goes out of scope.
    // damageIndexPage relies on that when it counts 400 rows.
    for (int i = 0; i < 400; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
}

// Overwrites the first page of the primary key's index: the table itself still reads, only an
// integrity check sees the damage.
void damageIndexPage(const fs::path& file) {
    const auto pageSize = std::stoul(query(file, "PRAGMA page_size")[0][0]);
    // SQLite itself creates this index for the TEXT PRIMARY KEY of prefs, under this fixed name.
    const auto root = std::stoul(query(
        file, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'")[0][0]);
    std::string bytes = readBytes(file);
    // SQLite numbers pages from 1, so page n starts at (n - 1) * pageSize: with pages of 4096
    // bytes, page 3 starts at byte 8192. Exactly one page is replaced, and the file keeps its
    // length.
    std::fill_n(bytes.begin() + static_cast<long>((root - 1) * pageSize), pageSize, '\x0d');
    writeBytes(file, bytes);
    // NOT INDEXED makes SQLite read the table and leave the index alone. All 400 rows still being
    // there proves that the damage stayed within the index.
    ASSERT_EQ(query(file, "SELECT count(*) FROM prefs NOT INDEXED")[0][0], "400");
}

// Runs SQL on a connection that knows a function `shout` and a collation `backwards`, which
// the game's connection does not: a save made by a tool with extensions.
void queryWithExtensions(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Returns its argument unchanged; only the name matters, as the file will ask for it later.
    auto shout = [](sqlite3_context* ctx, int, sqlite3_value** args) {
        sqlite3_result_value(ctx, args[0]);
    };
    auto backwards = [](void*, int n1, const void* a, int n2, const void* b) {
        return -std::memcmp(a, b, static_cast<std::size_t>(std::min(n1, n2)));
    };
    // Functions and collations belong to the connection, not the file. The file keeps just their
    // names in its schema, so another connection cannot resolve them.
    sqlite3_create_function(db, "shout", 1, SQLITE_UTF8, nullptr, shout, nullptr, nullptr);
    sqlite3_create_collation(db, "backwards", SQLITE_UTF8, nullptr, backwards);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // EXPECT, not ASSERT, so that the message is still freed and the connection closed after a
    // failure.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Both tables in the shape the store accepts: a text primary key and a value column without a
// type. Cases that append to this have only their own addition wrong.
constexpr const char* kSoundTables =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL);"
    "CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL);"
    "INSERT INTO prefs VALUES('Coin', 40);";

// One way to spoil a save. make gets an empty folder and leaves a prefs.sqlite in it that the
// store must not go on using.
struct DamagedCase {
    const char* name;
    std::function<void(const fs::path& folder)> make;
    const char* reason;  // part of the log line
};

// Three kinds of trouble: files SQLite cannot read properly, readable files whose tables have the
// wrong shape, and files in order that need something the game's connection lacks. The reason is
// matched as a part of the log line, so it has to stay in step with the wording there.
const DamagedCase kDamaged[] = {
    {"garbage bytes with sidecars",
     [](const fs::path& folder) {
         writeBytes(folder / "prefs.sqlite", std::string(3000, '#') + "not a database");
         // The sidecars hold rubbish too, to check that they move along with the main file byte
         // for byte.
         writeBytes(folder / "prefs.sqlite-wal", "wal garbage");
         writeBytes(folder / "prefs.sqlite-journal", "journal garbage");
     },
     "not an SQLite database"},
    {"truncated",
     [](const fs::path& folder) {
         writeSoundSave(folder);
         // The header is intact but speaks of pages that are no longer there.
         fs::resize_file(folder / "prefs.sqlite", fs::file_size(folder / "prefs.sqlite") / 2);
     },
     "malformed"},
    {"header only",
     [](const fs::path& folder) {
         writeSoundSave(folder);
         // SQLite's file header is 100 bytes long, so 60 keep the identifying text at the start
         // and lose the rest.
         fs::resize_file(folder / "prefs.sqlite", 60);
     },
     "malformed"},
    {"index page overwritten",
     [](const fs::path& folder) {
         writeSoundSave(folder);
         damageIndexPage(folder / "prefs.sqlite");
     },
     "integrity check"},
    {"value column with a type",
     [](const fs::path& folder) {
         // A TEXT column would turn the number 40 into the string '40', and the type of the value
         // would be lost.
         query(folder / "prefs.sqlite", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
     },
     "no untyped value NOT NULL column"},
    {"no primary key",
     [](const fs::path& folder) {
         // Without the primary key, the same key could be stored twice.
         query(folder / "prefs.sqlite", "CREATE TABLE prefs(key TEXT, value NOT NULL)");
     },
     "no key TEXT PRIMARY KEY column"},
    {"settings with an extra column",
     [](const fs::path& folder) {
         // Only settings exists here, so the check has to cover both tables and not stop at prefs.
         query(folder / "prefs.sqlite",
               "CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL, note)");
     },
     "table settings has the wrong shape (3 columns)"},
    {"prefs is a view",
     [](const fs::path& folder) {
         // It can be read with the right column names, but SQLite does not let rows be written to
         // a plain view.
         query(folder / "prefs.sqlite", "CREATE VIEW prefs AS SELECT 'a' AS key, 1 AS value");
     },
     "prefs is a view, not a table"},
    {"prefs is an index",
     [](const fs::path& folder) {
         // Tables and indexes share one set of names in SQLite, so this index also keeps a prefs
         // table from being created.
         query(folder / "prefs.sqlite", "CREATE TABLE other(k); CREATE INDEX prefs ON other(k)");
     },
     "prefs is an index, not a table"},
    // Sound files that fail on every start unless moved aside.
    {"an index with an unknown collation",
     [](const fs::path& folder) {
         // Adding a row has to place its value in this index, which needs the missing collation.
         queryWithExtensions(
             folder / "prefs.sqlite",
             std::string(kSoundTables) + "CREATE INDEX byValue ON prefs(value COLLATE backwards)");
     },
     "no such collation sequence: backwards"},
    {"a check with an unknown function",
     [](const fs::path& folder) {
         queryWithExtensions(folder / "prefs.sqlite",
                             "CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL "
                             "CHECK(shout(value) IS NOT NULL))");
     },
     "function: shout"},
    {"a trigger with an unknown function",
     [](const fs::path& folder) {
         // Plain query() is enough here: SQLite accepts a trigger that names an unknown function
         // and looks it up only when a statement would fire the trigger. Reading such a file
         // works, while updating a row fails.
         query(folder / "prefs.sqlite",
               std::string(kSoundTables) +
                   "CREATE TRIGGER loud AFTER UPDATE ON prefs BEGIN SELECT shout(NEW.value); END");
     },
     "function: shout"},
};

// Finds every file that was moved aside, sidecars included, since their names begin the same way.
std::vector<fs::path> asideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
            found.push_back(entry.path());
    // The main file's name is the beginning of its sidecars' names, so it sorts before them, and
    // the caller can take the first entry as the main file.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(PrefsRecovery, ADamagedFileIsMovedAsideWholeAndTheStoreStartsFresh) {
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.make(dir.path());
        std::map<std::string, std::string> before;  // suffix -> bytes
        // Sidecars a case did not create are skipped; the empty suffix is the main file.
        for (const char* suffix : {"", "-wal", "-journal"})
            if (fs::exists(prefsFile(dir).string() + suffix))
                before[suffix] = readBytes(prefsFile(dir).string() + suffix);

        Log log;
        log.setEchoToStderr(false);
        auto store = PrefsStore::openFolder(dir.path(), log);

        const std::vector<fs::path> aside = asideFiles(dir.path());
        ASSERT_FALSE(aside.empty());
        const fs::path moved = aside.front();
        // The whole name must match, so the first file aside carries just a date and a time, with
        // no counter or sidecar suffix after them.
        EXPECT_TRUE(std::regex_match(moved.filename().string(),
                                     std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})")))
            << moved;
        // A moved sidecar keeps its suffix after the new name, so the set still belongs together
        // for anyone who wants to rescue it.
        for (const auto& [suffix, bytes] : before)
            EXPECT_EQ(readBytes(moved.string() + suffix), bytes) << "suffix '" << suffix << "'";

        ASSERT_EQ(log.history().size(), 1u);
        // The closing quote matters: the new name begins with the old path, so without it the new
        // name alone would satisfy this check.
        EXPECT_NE(log.history()[0].find(prefsFile(dir).string() + "\""), std::string::npos)
            << log.history()[0];
        EXPECT_NE(log.history()[0].find(c.reason), std::string::npos) << log.history()[0];
        EXPECT_NE(log.history()[0].find(moved.string()), std::string::npos) << log.history()[0];

        EXPECT_TRUE(store->entries().empty());
        store->setInt("Coin", 3);
        store->setSetting("haptics", 1);
        // Closes the store, which saves its values and frees the folder for the next one; two
        // cannot have it open at once.
        store.reset();
        auto reopened = PrefsStore::openFolder(dir.path(), log);
        EXPECT_EQ(reopened->getInt("Coin"), 3);
        EXPECT_EQ(reopened->setting("haptics"), PrefValue(1));
        // Still the single line from the first opening, and no further files aside: the fresh save
        // opens as a normal one.
        EXPECT_EQ(log.history().size(), 1u);
        EXPECT_EQ(asideFiles(dir.path()).size(), aside.size());
    }
}

TEST(PrefsRecovery, AFolderOrAPipeWhereAFileShouldBeIsRefusedAndLeftAsItIs) {
    const auto folderAt = [](const fs::path& p) { fs::create_directory(p); };
    // Opening a pipe for reading normally blocks until someone writes to it, so a store that
    // failed to look at the type first could hang here rather than fail.
    const auto pipeAt = [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); };
    struct Case {
        const char* entry;
        std::function<void(const fs::path&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"prefs.sqlite", folderAt, "it is a folder, not a file"},
        {"prefs.sqlite", pipeAt, "it is a pipe (FIFO), not a file"},
        {"prefs.sqlite-wal", folderAt, "prefs.sqlite-wal\" is a folder"},
        {"prefs.sqlite-wal", pipeAt, "prefs.sqlite-wal\" is a pipe"},
        {"prefs.sqlite-shm", folderAt, "prefs.sqlite-shm\" is a folder"},
        {"prefs.sqlite-journal", pipeAt, "prefs.sqlite-journal\" is a pipe"},
        {"prefs.lock", folderAt, "prefs.lock\": Is a directory"},
        {"prefs.lock", pipeAt, "prefs.lock\" is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        TempFolder dir;
        // For the sidecars and the lock file a sound save comes first, so the entry under test is
        // the only thing wrong. For prefs.sqlite the folder starts empty.
        if (c.entry != std::string("prefs.sqlite")) writeSoundSave(dir.path());
        // Stays empty when prefs.sqlite is itself the blocked entry, and the comparison at the end
        // is then skipped.
        const std::string save = fs::exists(prefsFile(dir)) ? readBytes(prefsFile(dir)) : "";
        fs::remove(dir.path() / c.entry);  // the lock file a sound save leaves
        c.make(dir.path() / c.entry);
        const fs::file_type type = fs::status(dir.path() / c.entry).type();

        Log log;
        log.setEchoToStderr(false);
        try {
            PrefsStore::openFolder(dir.path(), log);
            ADD_FAILURE() << "opened";
        } catch (const PrefsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // The entry must be the same kind as before, neither deleted nor replaced by a file.
        EXPECT_EQ(fs::status(dir.path() / c.entry).type(), type);
        if (!save.empty()) {
            EXPECT_EQ(readBytes(prefsFile(dir)), save);
        }
        // Moving aside is for damaged files; here nothing may be renamed.
        EXPECT_TRUE(asideFiles(dir.path()).empty());
    }
}

TEST(PrefsRecovery, OneFolderServesOneStoreAtATime) {
    TempFolder dir;
    Log log;
    log.setEchoToStderr(false);
    auto first = PrefsStore::openFolder(dir.path(), log);
    first->setInt("Coin", 5);
    try {
        // Both stores live in one process, so the folder must be refused within a process as well
        // as between two.
        PrefsStore::openFolder(dir.path(), log);
        ADD_FAILURE() << "a second store opened the folder";
    } catch (const PrefsError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(dir.path().string()), std::string::npos) << message;
        EXPECT_NE(message.find("in use by another copy of the game"), std::string::npos) << message;
    }
    // The refused attempt must not disturb the store that holds the folder.
    EXPECT_EQ(first->getInt("Coin"), 5);
    first.reset();
    // Opens now that the first store is gone, and finds the value it saved on closing.
    EXPECT_EQ(PrefsStore::openFolder(dir.path(), log)->getInt("Coin"), 5);
    // Being in use is told by the exception alone, not by the log as well.
    EXPECT_TRUE(log.history().empty());
}

TEST(PrefsRecovery, AsideNameSkipsNamesThatAreTaken) {
    struct Case {
        const char* name;
        std::vector<std::string> existing;
        std::string expected;
    };
    const std::string base = "prefs.sqlite.corrupt-20240102-030405";
    // A name counts as taken even if only a sidecar has it. With just base-wal present, moving to
    // base would make the old wal collide with the new one, so the answer is base-2.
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
        // The time stamp is passed in, so the expected names can be fixed.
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
    // In the first case a file stands where a parent folder is needed; in the second the file is
    // at the folder's own path.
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
    // The file in the way must keep its contents.
    EXPECT_EQ(readBytes(dir.path() / "file"), "x");
}

TEST(PrefsRecovery, AFolderThatCannotBeWrittenThrowsANamedError) {
    // Root is not bound by permission bits, so the folder would open and the test would fail.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder dir;
    const fs::path folder = dir.path() / "locked";
    fs::create_directory(folder);
    // Read and execute let the folder be listed and entered, but no file can be created in it.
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
    // Restores full rights before dir goes out of scope, so that its cleanup is not refused.
    fs::permissions(folder, fs::perms::owner_all);
}

}  // namespace
}  // namespace platform
