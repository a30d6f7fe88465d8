/*
 * Checks the typed properties that keep progress in the prefs store, for missing, ordinary and
 * out-of-range values. Reading an integer property creates a missing key with its default, and an
 * out-of-range number is clamped in the result while the store keeps it. List properties keep one
 * key per slot but are read into one shared vector, so a reference from one read changes with the
 * next. The typed GetKeybox calls work on the same keys, yet leave a missing key missing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/Runtime.h"
#include "progress/GameData.h"
#include "progress/LevelProcessProgress.h"
#include "progress/M_Coin.h"
#include "shell/M_Level.h"
#include "shell/M_Main.h"
#include "shell/ShellTestSupport.h"

namespace {

using progress::LevelProcessProgress;

class StoredProperties : public ::testing::Test {
  protected:
    void SetUp() override { app::registerAllComponents(); }
    platform::Runtime r{shell_test::quiet()};
    // A reference into `r`, so `r` has to stay declared above it.
    platform::PrefsStore& prefs = r.prefs();
};

TEST_F(StoredProperties, FirstReadsCreateEveryKeyWithItsDefault) {
    // This read and the next also create the keys "Level" and "Coin", which are looked for further
    // down.
    EXPECT_EQ(shell::M_Level::Level, 1);
    EXPECT_EQ(progress::M_Coin::Coin, 0);
    for (const shared::StoredInt* p :
         {&LevelProcessProgress::carLevel, &LevelProcessProgress::workerLevel,
          &LevelProcessProgress::waiterLevel, &LevelProcessProgress::shoeLevel,
          &LevelProcessProgress::firstCoin, &LevelProcessProgress::nextLevelHasCost,
          &LevelProcessProgress::carHasCost, &LevelProcessProgress::workerHasCost,
          &LevelProcessProgress::waiterHasCost, &LevelProcessProgress::shoeHasCost}) {
        // Has to come before get(), since the read itself creates the key.
        EXPECT_FALSE(prefs.hasKey(p->key())) << p->key();
        EXPECT_EQ(p->get(), 0) << p->key();
        EXPECT_TRUE(prefs.hasKey(p->key())) << p->key();
    }
    // Reading a list creates one key per slot: two for buildHasCost here and five for tableList,
    // table0 to table4.
    EXPECT_EQ(LevelProcessProgress::buildHasCost.get(), (std::vector<int>{0, 0}));
    EXPECT_EQ(LevelProcessProgress::tableList.get(), (std::vector<int>{0, 0, 0, 0, 0}));
    for (const char* key : {"Level", "Coin", "buildHasCost0", "buildHasCost1", "table0", "table4"})
        EXPECT_TRUE(prefs.hasKey(key)) << key;
    EXPECT_FALSE(prefs.hasKey("table5"));

    // Any integer is stored as given, negative ones included.
    LevelProcessProgress::carHasCost = -12;
    EXPECT_EQ(prefs.getInt("carHasCost"), -12);
}

TEST_F(StoredProperties, HandEditedNumbersReadAsTheNearestBoundOfTheirRange) {
    const shared::StoredRange count = shared::kCountRange;
    const shared::StoredRange amount = shared::kAmountRange;
    struct Case {
        const shared::StoredInt& property;
        int stored;
        int reads;
    };
    // Level, shoeLevel and newGuide are held to the count range, coins and costs to the amount
    // range. Negative coins are legal within that range, so -5 reads back as -5.
    const Case cases[] = {
        {shell::M_Level::Level, INT_MAX, count.highest},
        {shell::M_Level::Level, INT_MIN, count.lowest},
        {shell::M_Level::Level, 7, 7},
        {LevelProcessProgress::shoeLevel, INT_MAX, count.highest},
        {shared::keys::newGuide, INT_MAX, count.highest},
        {progress::M_Coin::Coin, INT_MAX, amount.highest},
        {progress::M_Coin::Coin, INT_MIN, amount.lowest},
        {progress::M_Coin::Coin, -5, -5},
        {LevelProcessProgress::carHasCost, INT_MIN, amount.lowest},
    };
    for (const Case& c : cases) {
        // Written straight to the store, past the property, as a hand edit would be.
        prefs.setInt(c.property.key(), c.stored);
        EXPECT_EQ(c.property.get(), c.reads) << c.property.key() << " holding " << c.stored;
        EXPECT_EQ(prefs.getInt(c.property.key()), c.stored) << "the file keeps what it holds";
    }
    prefs.setInt("buildLevel1", INT_MAX);
    prefs.setInt("tableHasCost0", INT_MIN);
    // List entries are held to the same ranges slot by slot.
    EXPECT_EQ(LevelProcessProgress::buildLevel.get()[1], count.highest);
    EXPECT_EQ(LevelProcessProgress::tableHasCost.get()[0], amount.lowest);
}

TEST_F(StoredProperties, EveryListReadRefillsTheOneSharedList) {
    for (int i = 0; i < 5; ++i) prefs.setInt("tableHasCost" + std::to_string(i), 10 + i);
    prefs.setInt("buildLevel0", 3);

    std::vector<int>& kept = LevelProcessProgress::buildLevel;
    EXPECT_EQ(kept, (std::vector<int>{3, 0}));
    // This read refills the vector that `kept` refers to: without being assigned, `kept` goes from
    // {3, 0} to the five costs 10 to 14.
    std::vector<int>& other = LevelProcessProgress::tableHasCost;
    EXPECT_EQ(&kept, &other);
    EXPECT_EQ(&kept, &LevelProcessProgress::numList.here());
    EXPECT_EQ(kept, (std::vector<int>{10, 11, 12, 13, 14}));
}

TEST_F(StoredProperties, ListWritesStoreTheGivenEntriesOnly) {
    prefs.setInt("table1", 1);
    prefs.setInt("table3", 1);
    // One entry writes table0 and nothing else, so the 1 in slots 1 and 3 survives. A short list
    // does not clear the rest.
    LevelProcessProgress::tableList = std::vector<int>{1};
    EXPECT_EQ(LevelProcessProgress::tableList.get(), (std::vector<int>{1, 1, 0, 1, 0}));

    // The usual slot update: read, change one entry, write the same list back.
    std::vector<int>& levels = LevelProcessProgress::buildLevel;
    levels[1] += 1;
    // `levels` is the shared list itself, so the write has to happen before another list property
    // is read; that read would replace the changed entry.
    LevelProcessProgress::buildLevel = levels;
    EXPECT_EQ(prefs.getInt("buildLevel1"), 1);

    // The slot count is read on every pass.
    LevelProcessProgress::tableMaxNum = 2;
    // Two slots come back although keys for five are in the store by now.
    EXPECT_EQ(LevelProcessProgress::tableList.get().size(), 2u);
}

TEST_F(StoredProperties, TypedKeysReadWithoutCreating) {
    using progress::GameData;
    using progress::Prefs;
    // The type of the fallback picks the kind of value: int here, then float and string.
    EXPECT_EQ(GameData::GetKeybox(Prefs::Level, 7), 7);
    EXPECT_EQ(GameData::GetKeybox(Prefs::Level, 2.5f), 2.5f);
    EXPECT_EQ(GameData::GetKeybox(Prefs::Level, std::string("x")), "x");
    // Reading M_Level::Level instead would have created the key with 1.
    EXPECT_FALSE(prefs.hasKey("Level"));

    GameData::SavaKeybox(Prefs::Level, 4);
    EXPECT_EQ(GameData::GetKeybox(Prefs::Level, 7), 4);
    // The property and the typed key share one store entry, so a value saved through either is
    // seen by the other.
    EXPECT_EQ(shell::M_Level::Level, 4);
    GameData::SavaKeybox(Prefs::Level, std::string("four"));
    EXPECT_EQ(GameData::GetKeybox(Prefs::Level, std::string("x")), "four");
}

}  // namespace
