/*
 * Checks the preference store from both sides: values are written and read through the store,
 * while the file is inspected with query() over a second SQLite connection. That connection sees
 * only committed data, so comparing it with the store's own reads shows when a write leaves the
 * pending frame and reaches the disk. File tests share a fixture that can open the same folder
 * again, which stands in for a restart of the game. Tests that need no file use an in-memory
 * store.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/prefs/PrefsTestSupport.h"
#include "platform/services/Log.h"

namespace platform {
namespace {

using prefs_test::prefsFile;
using prefs_test::query;
using prefs_test::TempFolder;
using Entries = std::vector<std::pair<std::string, PrefValue>>;
using Rows = std::vector<std::vector<std::string>>;

// Stores opened in a test are locals of its body, so they are destroyed before the log and the
// folder they were opened with.
class PrefsStoreFile : public ::testing::Test {
  protected:
    // Some tests provoke save failures on purpose; the messages stay out of the test output but
    // are still kept in the history that the tests read.
    PrefsStoreFile() { log.setEchoToStderr(false); }
    std::unique_ptr<PrefsStore> open() { return PrefsStore::openFolder(dir.path(), log); }

    TempFolder dir;
    Log log;
};

TEST_F(PrefsStoreFile, MissingKeyReadsTheDefaultAndStoresNothing) {
    // Opening alone must create the tables, because the query at the end would throw if prefs did
    // not exist.
    auto store = open();
    EXPECT_EQ(store->getInt("Level", 1), 1);
    EXPECT_EQ(store->getFloat("speed", 2.5f), 2.5f);
    EXPECT_EQ(store->getString("name", "none"), "none");
    EXPECT_EQ(store->getString("name"), "");
    EXPECT_FALSE(store->hasKey("Level"));
    EXPECT_TRUE(store->entries().empty());
    // A save with nothing pending still succeeds, and the count of 0 proves that the defaults
    // handed out above were not written as rows.
    ASSERT_TRUE(store->save());
    EXPECT_EQ(query(prefsFile(dir), "SELECT count(*) FROM prefs"), (Rows{{"0"}}));
}

// Every read of a stored value with each type: only the matching type gives the value.
TEST(PrefsStore, ReadOfAnotherTypeGivesTheDefault) {
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> write;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // The defaults differ from every stored value, so a silent conversion cannot pass for a
    // default: 2.f read as an int must give -1, not 2.
    const int di = -1;
    const float df = -1.5f;
    const std::string ds = "default";
    // The last case writes 1.f and then 3 under one key. The float read must fall back to -1.5f,
    // which shows that a write replaces the old type along with the value.
    const Case cases[] = {
        {"int", [](PrefsStore& s) { s.setInt("k", 7); }, 7, df, ds},
        {"float", [](PrefsStore& s) { s.setFloat("k", 2.f); }, di, 2.f, ds},
        {"numeric text", [](PrefsStore& s) { s.setString("k", "7"); }, di, df, "7"},
        {"int over float", [](PrefsStore& s) { s.setFloat("k", 1.f), s.setInt("k", 3); }, 3, df,
         ds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the key "k", so each one needs a store of its own.
        auto store = PrefsStore::openInMemory();
        c.write(*store);
        EXPECT_TRUE(store->hasKey("k"));
        EXPECT_EQ(store->getInt("k", di), c.asInt);
        EXPECT_EQ(store->getFloat("k", df), c.asFloat);
        EXPECT_EQ(store->getString("k", ds), c.asString);
    }
}

TEST_F(PrefsStoreFile, ValuesKeepTheirStorageClassAndRoundTripExactly) {
    const char raw[] =
        "it's \"k\xC3\xBC"
        "hl\"\0and after";
    // The length is passed because the text holds a zero byte in the middle. sizeof minus the
    // terminator gives 22 bytes, while building from the pointer alone would stop after 12.
    const std::string awkward(raw, sizeof raw - 1);
    {
        // Nothing here calls save or commitFrame: the store's destruction at the end of the block
        // has to commit the pending writes, or the queries below would find no rows.
        auto store = open();
        store->setInt("min", std::numeric_limits<int>::min());
        store->setInt("max", std::numeric_limits<int>::max());
        store->setFloat("tenth", 0.1f);
        store->setFloat("huge", std::numeric_limits<float>::infinity());
        store->setString("awkward", awkward);
        store->setString("empty", "");
        store->setSetting("haptics", 1);
    }
    // The setting is absent from this list because settings live in a table of their own.
    EXPECT_EQ(query(prefsFile(dir), "SELECT key, typeof(value) FROM prefs ORDER BY key"),
              (Rows{{"awkward", "text"},
                    {"empty", "text"},
                    {"huge", "real"},
                    {"max", "integer"},
                    {"min", "integer"},
                    {"tenth", "real"}}));
    // SQLite's length() of a text stops at the first zero byte, so the cast to BLOB is needed to
    // count all 22 bytes.
    EXPECT_EQ(query(prefsFile(dir),
                    "SELECT length(CAST(value AS BLOB)) FROM prefs WHERE key = 'awkward'"),
              (Rows{{std::to_string(awkward.size())}}));
    // 0.1f widened to a double is 0.100000001490116119384765625, not the double nearest to 0.1.
    // The answers 0 and 1 show that the float was stored without passing through rounded decimal
    // text.
    EXPECT_EQ(query(prefsFile(dir),
                    "SELECT value = CAST(0.1 AS REAL), value = 0.100000001490116119384765625"
                    " FROM prefs WHERE key = 'tenth'"),
              (Rows{{"0", "1"}}));
    EXPECT_EQ(query(prefsFile(dir), "SELECT key, typeof(value), value FROM settings"),
              (Rows{{"haptics", "integer", "1"}}));

    auto reopened = open();
    EXPECT_EQ(reopened->entries(), (Entries{{"awkward", awkward},
                                            {"empty", std::string()},
                                            {"huge", std::numeric_limits<float>::infinity()},
                                            {"max", std::numeric_limits<int>::max()},
                                            {"min", std::numeric_limits<int>::min()},
                                            {"tenth", 0.1f}}));
    EXPECT_EQ(reopened->setting("haptics"), PrefValue(1));
    EXPECT_TRUE(log.history().empty());
}

TEST_F(PrefsStoreFile, WritesAreSeenAtOnceAndCommitOnlyAtTheEndOfTheFrameOrASave) {
    auto store = open();
    // Reads over another connection, so it gives the last committed value and not the pending one.
    auto committedCoin = [&] {
        return query(prefsFile(dir), "SELECT value FROM prefs WHERE key = 'Coin'");
    };
    auto committedSettings = [&] {
        return query(prefsFile(dir), "SELECT key, value FROM settings");
    };

    store->setInt("Coin", 5);
    store->setSetting("haptics", 0);
    EXPECT_EQ(store->getInt("Coin"), 5);
    EXPECT_EQ(store->setting("haptics"), PrefValue(0));
    // The store already answers 5 while the file still has no row: pending writes are visible only
    // through the store.
    EXPECT_EQ(committedCoin(), Rows{});
    EXPECT_EQ(committedSettings(), Rows{});
    EXPECT_EQ(store->commits(), 0u);
    ASSERT_TRUE(store->commitFrame());
    EXPECT_EQ(committedCoin(), (Rows{{"5"}}));
    EXPECT_EQ(committedSettings(), (Rows{{"haptics", "0"}}));
    EXPECT_EQ(store->commits(), 1u);

    // Two writes to one key in the same frame: the later one wins, and the file goes from 5
    // straight to 3.
    store->setInt("Coin", 4);
    store->setInt("Coin", 3);
    EXPECT_EQ(store->getInt("Coin"), 3);
    EXPECT_EQ(committedCoin(), (Rows{{"5"}}));
    ASSERT_TRUE(store->save());
    EXPECT_EQ(committedCoin(), (Rows{{"3"}}));

    store->deleteKey("Coin");
    EXPECT_FALSE(store->hasKey("Coin"));
    // A deletion waits for the commit just as a write does.
    EXPECT_EQ(committedCoin(), (Rows{{"3"}}));
    ASSERT_TRUE(store->commitFrame());
    EXPECT_EQ(committedCoin(), Rows{});
    // The three commits are the first frame, the save and the frame with the deletion.
    EXPECT_EQ(store->commits(), 3u);
    EXPECT_TRUE(store->commitFrame());  // nothing changed
    EXPECT_TRUE(store->save());
    EXPECT_EQ(store->commits(), 3u) << "only commits that wrote count";
}

TEST_F(PrefsStoreFile, DeleteAllClearsTheGameKeysAndKeepsTheSettings) {
    {
        auto store = open();
        store->setInt("Coin", 40);
        store->setInt("shoeLevel", 2);
        store->setString("name", "x");
        store->setSetting("haptics", 1);
        // Commits the first state so that the wipe below works on rows that are already in the
        // file.
        ASSERT_TRUE(store->commitFrame());

        // The level change: wipe, then store again, all in one frame.
        store->deleteAll();
        store->setInt("shoeLevel", 2);
        store->setInt("Level", 2);
        EXPECT_FALSE(store->hasKey("Coin"));
        EXPECT_EQ(store->entries(), (Entries{{"Level", 2}, {"shoeLevel", 2}}));
        // The file still holds the three old rows (Coin, shoeLevel, name) after the wipe, so the
        // wipe and the new values arrive together in one commit.
        EXPECT_EQ(query(prefsFile(dir), "SELECT count(*) FROM prefs"), (Rows{{"3"}}));
        ASSERT_TRUE(store->commitFrame());
    }
    auto reopened = open();
    EXPECT_EQ(reopened->entries(), (Entries{{"Level", 2}, {"shoeLevel", 2}}));
    EXPECT_EQ(reopened->setting("haptics"), PrefValue(1));
    // A setting that was never stored reads as nullopt rather than as some default.
    EXPECT_EQ(reopened->setting("volume"), std::nullopt);
}

// A player may edit the save by hand; what the game cannot hold is read as missing but kept.
TEST_F(PrefsStoreFile, HandWrittenValuesTheGameCannotHoldAreKeptInTheFile) {
    // Creates the file with its tables and closes it again, so that the insert below acts on a
    // store that is not running.
    open().reset();
    // 1099511627776 is 2^40, too wide for an int, and 1e300 is beyond the largest float, about
    // 3.4e38.
    query(prefsFile(dir),
          "INSERT INTO prefs VALUES ('blob', x'00ff'), ('wide', 1099511627776), ('far', 1e300),"
          " ('Coin', 12)");
    {
        auto store = open();
        for (const char* key : {"blob", "wide", "far"}) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(store->hasKey(key));
            EXPECT_EQ(store->getInt(key, -1), -1);
            EXPECT_EQ(store->getFloat(key, -1.f), -1.f);
        }
        // entries() leaves out the three values it cannot express, although hasKey() reports them
        // as present.
        EXPECT_EQ(store->entries(), (Entries{{"Coin", 12}}));
        store->setInt("Coin", 13);
    }
    // Committing the new Coin must not touch the other rows. SQLite compares bytes by default, so
    // the capital C sorts before the small letters.
    EXPECT_EQ(query(prefsFile(dir), "SELECT key, typeof(value) FROM prefs ORDER BY key"),
              (Rows{{"Coin", "integer"}, {"blob", "blob"}, {"far", "real"}, {"wide", "integer"}}));
    EXPECT_TRUE(log.history().empty());
}

// A frame whose commit fails lands as a whole later, never in part; the failure is logged once.
TEST_F(PrefsStoreFile, AFailedCommitKeepsTheWholeFrameForTheNextOne) {
    open().reset();
    // The trigger is part of the database file, so it also acts on the store's own connection and
    // makes the insert of 'bad' fail with the text "refused".
    query(prefsFile(dir),
          "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'bad'"
          " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto store = open();
    store->setInt("Coin", 7);
    store->setInt("bad", 1);
    // Writing only queues the value; the refusal shows up at the commit.
    EXPECT_FALSE(store->savingFails());
    EXPECT_FALSE(store->commitFrame());
    // The second call tries the same frame again and fails again, yet the history below holds one
    // message.
    EXPECT_FALSE(store->commitFrame());
    EXPECT_EQ(store->commits(), 0u) << "a failed commit wrote nothing";
    // Coin alone would have been accepted, so 0 rows means that the whole transaction was rolled
    // back.
    EXPECT_EQ(query(prefsFile(dir), "SELECT count(*) FROM prefs"), (Rows{{"0"}}));
    ASSERT_EQ(log.history().size(), 1u);
    EXPECT_NE(log.history()[0].find("refused"), std::string::npos) << log.history()[0];
    EXPECT_EQ(store->getInt("Coin"), 7);
    EXPECT_TRUE(store->savingFails());
    EXPECT_EQ(store->saveFailure(), "cannot save to \"" + prefsFile(dir).string() + "\": refused");

    // Removing the refused key from the pending frame lets the rest of it, Coin = 7, go through.
    store->deleteKey("bad");
    EXPECT_TRUE(store->commitFrame());
    EXPECT_EQ(store->commits(), 1u);
    EXPECT_FALSE(store->savingFails());
    EXPECT_EQ(query(prefsFile(dir), "SELECT key, value FROM prefs"), (Rows{{"Coin", "7"}}));
    // The successful commit after the failure adds one more message.
    EXPECT_EQ(log.history().size(), 2u);
}

// SQLite turns a NaN into NULL, which would lose the value; the store throws before anything is
// queued, so Coin still commits.
TEST(PrefsStore, NaNIsRefusedAndTheFrameStillCommits) {
    auto store = PrefsStore::openInMemory();
    store->setInt("Coin", 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(store->setFloat("speed", nan), std::invalid_argument);
    EXPECT_THROW(store->setSetting("volume", nan), std::invalid_argument);
    EXPECT_FALSE(store->hasKey("speed"));
    EXPECT_EQ(store->setting("volume"), std::nullopt);
    EXPECT_TRUE(store->commitFrame());
    EXPECT_TRUE(store->filePath().empty());
}

}  // namespace
}  // namespace platform
