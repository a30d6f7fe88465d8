/*
 * Checks how a level's price lists shrink as things are bought and as stored progress is applied.
 * The fixture fills one LevelData by hand with short lists, so a test can compare what is left in
 * a list as well as the price returned. Most lookups take a price off the front of their list,
 * while table prices stay in place and are ruled by the stored table flags. Init cuts the lists by
 * what the store says is owned, so a test has to fill the store before calling it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Registration.h"
#include "platform/Runtime.h"
#include "progress/LevelData.h"
#include "progress/LevelProcessProgress.h"
#include "progress/M_Coin.h"
#include "shell/M_Main.h"
#include "shell/ShellTestSupport.h"

namespace {

using progress::LevelData;
using shell_test::quiet;
using Prices = std::vector<int>;

struct LevelDataTest : ::testing::Test {
    platform::Runtime r{quiet()};
    LevelData* data = nullptr;

    void SetUp() override {
        app::registerAllComponents();
        // The scene inside `r` owns the component, so `data` stays valid as long as the fixture
        // and is not deleted here.
        data = &r.scene.createObject("Level").addComponent<LevelData>();
        data->coinNum = 30;
        data->tableNeedCoin = {20, 40, 80, 120, 160};
        data->bulidNeedCoin = {50, 120, 300};
        data->bulidNeedCoin_2 = {60, 150};
        data->carNeedCoin = {150};
        data->workerNeedCoin = {80};
        // Empty on purpose: a waiter lookup must answer -1 even while the worker list still has a
        // price to give.
        data->waiterNeedCoin = {};
        data->shoeNeedCoin = {80, 200, 400};
    }
    void store(const char* key, int value) { r.prefs().setInt(key, value); }
};

TEST_F(LevelDataTest, LookupsTakeTheNextPriceOfEachKind) {
    struct Row {
        int type;
        int typeNum;
        int price;
    };
    // Run in order against one set of lists: each row sees what the rows before it took.
    const Row rows[] = {
        {2, 0, 50}, {2, 0, 120}, {2, 1, 60},  {2, 2, -1}, {2, -1, -1}, {3, 0, 150},
        {3, 5, -1}, {4, 1, -1},  {4, 0, 80},  {4, 7, -1}, {5, 0, 80},  {5, 3, 200},
        {7, 0, -1}, {0, 0, -1},  {2, 0, 300}, {2, 0, -1},
    };
    // Type 2 with typeNum 0 yields 50, then 120, then 300 near the end, and -1 once the list is
    // empty. The type 5 rows yield 80 and 200 although they pass different typeNum values.
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "type " << row.type << " typeNum " << row.typeNum);
        EXPECT_EQ(data->GetData(row.type, row.typeNum), row.price);
    }
    EXPECT_EQ(data->bulidNeedCoin_2, Prices({150}));
    EXPECT_EQ(data->shoeNeedCoin, Prices({400}));
    EXPECT_EQ(data->tableNeedCoin, Prices({20, 40, 80, 120, 160}));
}

TEST_F(LevelDataTest, WaiterLookupLeavesTheWorkerListAlone) {
    EXPECT_EQ(data->GetData(4, 1), -1);
    EXPECT_EQ(data->workerNeedCoin, Prices({80}));
}

TEST_F(LevelDataTest, TableLookupsConsumeNothingAndStopOnceBought) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(data->GetData(1, 3), 120);
    store("table3", 1);
    // The stored flag closes slot 3 alone; slot 2 still answers with its 80.
    EXPECT_EQ(data->GetData(1, 3), -1);
    EXPECT_EQ(data->GetData(1, 2), 80);
    EXPECT_EQ(data->tableNeedCoin.size(), 5u);
    // A slot the list has no price for is the caller's error; it is never sold.
    EXPECT_EQ(data->GetData(1, 5), -1);
    EXPECT_EQ(data->GetData(1, -1), -1);
}

TEST_F(LevelDataTest, TypeSevenChangesNothing) {
    EXPECT_EQ(data->GetData(7, 0), -1);
    EXPECT_EQ(data->bulidNeedCoin, Prices({50, 120, 300}));
    EXPECT_EQ(data->bulidNeedCoin_2, Prices({60, 150}));
    EXPECT_EQ(data->carNeedCoin, Prices({150}));
    EXPECT_EQ(data->workerNeedCoin, Prices({80}));
    EXPECT_EQ(data->shoeNeedCoin, Prices({80, 200, 400}));
}

TEST_F(LevelDataTest, InitTakesOffWhatIsAlreadyOwned) {
    store("buildLevel0", 2);
    store("buildLevel1", 0);
    store("carLevel", 1);
    store("workerLevel", 0);
    store("shoeLevel", 2);
    store("Coin", 17);
    // Init drops as many front prices as the stored level: shoeLevel 2 removes 80 and 200 and
    // leaves 400, and a level of 0 removes nothing.
    data->Init();
    EXPECT_EQ(data->bulidNeedCoin, Prices({300}));
    EXPECT_EQ(data->bulidNeedCoin_2, Prices({60, 150}));
    EXPECT_TRUE(data->carNeedCoin.empty());
    EXPECT_EQ(data->workerNeedCoin, Prices({80}));
    EXPECT_EQ(data->shoeNeedCoin, Prices({400}));
    EXPECT_EQ(data->tableNeedCoin.size(), 5u);
    // The 30 starting coins are not granted by Init, so the stored 17 is unchanged.
    EXPECT_EQ(progress::M_Coin::Coin, 17);

    EXPECT_EQ(data->GetData(2, 0), 300);
    EXPECT_TRUE(data->bulidNeedCoin.empty());
    EXPECT_EQ(data->GetData(2, 0), -1);
}

TEST_F(LevelDataTest, InitStopsAtAnEmptyListWhenTheStoredLevelIsLonger) {
    // Shoes bought on earlier levels can outnumber this level's list.
    store("shoeLevel", 12);
    data->Init();
    EXPECT_TRUE(data->shoeNeedCoin.empty());
    EXPECT_EQ(data->GetData(5, 0), -1);
}

TEST_F(LevelDataTest, StartingCoinsAreGrantedOnce) {
    store("Coin", 5);
    data->InitCoin();
    // 5 stored coins plus the 30 of coinNum. The grant sets firstCoin to 1, which blocks the
    // second call.
    EXPECT_EQ(progress::M_Coin::Coin, 35);
    EXPECT_EQ(progress::LevelProcessProgress::firstCoin, 1);
    data->InitCoin();
    EXPECT_EQ(progress::M_Coin::Coin, 35);

    // A firstCoin above 1 also counts as granted and is not set back to 1.
    store("firstCoin", 2);
    data->InitCoin();
    EXPECT_EQ(progress::M_Coin::Coin, 35);
    EXPECT_EQ(progress::LevelProcessProgress::firstCoin, 2);
}

TEST_F(LevelDataTest, CurrentInstanceFollowsTheActiveLevelContent) {
    EXPECT_EQ(LevelData::levelData(), data);
    platform::GameObject& next = r.scene.createObject("Next");
    LevelData* newer = &next.addComponent<LevelData>();
    EXPECT_EQ(LevelData::levelData(), data);  // cached while its content stays on
    data->gameObject().setActive(false);
    EXPECT_EQ(LevelData::levelData(), newer);
    next.setActive(false);
    // With no active level content the result is null, so callers have to allow for it.
    EXPECT_EQ(LevelData::levelData(), nullptr);
}

TEST_F(LevelDataTest, StartUpListRunsInitForTheLevelCreatedBeforeIt) {
    store("shoeLevel", 1);
    ASSERT_EQ(shell::M_Main::s_OnInitAllFinish.size(), 1u);
    shell::M_Main::s_OnInitAllFinish.run();
    // The test never calls Init itself; the missing 80 shows that the one start-up entry did.
    EXPECT_EQ(data->shoeNeedCoin, Prices({200, 400}));
}

}  // namespace
