#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "platform/services/Log.h"

namespace {

namespace fs = std::filesystem;

// A file-backed store in its own temp folder, holding the game's usual keys.
class BenchStore {
  public:
    BenchStore() {
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("pulp-prefs-bench-" + std::to_string(rd()));
        log_.setEchoToStderr(false);
        store_ = platform::PrefsStore::openFolder(folder_, log_);
        for (const char* key : {"Level", "Coin", "carLevel", "carHasCost", "workerLevel",
                                "workerHasCost", "waiterLevel", "waiterHasCost", "shoeLevel",
                                "shoeHasCost", "nextLevelHasCost", "firstCoin", "newGuide"})
            store_->setInt(key, 1);
        for (int i = 0; i < 5; ++i) {
            store_->setInt("table" + std::to_string(i), 0);
            store_->setInt("tableHasCost" + std::to_string(i), 0);
        }
        for (int i = 0; i < 2; ++i) {
            store_->setInt("buildLevel" + std::to_string(i), 1);
            store_->setInt("buildHasCost" + std::to_string(i), 0);
        }
        store_->save();
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    platform::PrefsStore& operator*() { return *store_; }
    platform::PrefsStore* operator->() { return store_.get(); }

  private:
    fs::path folder_;
    platform::Log log_;
    std::unique_ptr<platform::PrefsStore> store_;
};

void BM_GetIntExisting(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("tableHasCost3"));
}
BENCHMARK(BM_GetIntExisting);

// What a read would cost without the in-memory mirror: a prepared SELECT on the same file.
void BM_GetIntThroughSqlite(benchmark::State& state) {
    BenchStore store;
    sqlite3* db = nullptr;
    sqlite3_open_v2(store->filePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, "tableHasCost3", -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(stmt, 0));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_GetIntThroughSqlite);

void BM_SetInt(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) store->setInt("Coin", ++value);
}
BENCHMARK(BM_SetInt);

// One frame of a busy moment: ten keys change, then the frame commits to the WAL.
void BM_FrameCommitTenWrites(benchmark::State& state) {
    BenchStore store;
    const std::array<const char*, 10> keys = {
        "Coin",       "tableHasCost0", "tableHasCost1", "buildHasCost0", "buildHasCost1",
        "carHasCost", "workerHasCost", "waiterHasCost", "shoeHasCost",   "nextLevelHasCost"};
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const char* key : keys) store->setInt(key, value);
        if (!store->commitFrame()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_FrameCommitTenWrites);

void BM_FrameCommitNothingChanged(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(store->commitFrame());
}
BENCHMARK(BM_FrameCommitNothingChanged);

}  // namespace
