#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

// 20,000 frames that each change what paying into a zone changes (the wallet and the zone's
// amount paid so far), each commit timed alone: a commit that stalls the frame shows in the
// tail, not in the mean. The first argument spaces the frames (microseconds from one frame's
// start to the next; 0: back to back, the worst case for the store's background work).
void BM_FrameCommitTail(benchmark::State& state) {
    constexpr int kFrames = 20000;
    const auto gap = std::chrono::microseconds(state.range(0));
    for (auto _ : state) {
        BenchStore store;
        std::vector<double> micros;
        micros.reserve(kFrames);
        auto next = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            if (gap.count()) std::this_thread::sleep_until(next += gap);
            store->setInt("Coin", 100000 - frame);
            store->setInt("tableHasCost" + std::to_string(frame % 5), frame);
            const auto start = std::chrono::steady_clock::now();
            const bool ok = store->commitFrame();
            const auto end = std::chrono::steady_clock::now();
            if (!ok) state.SkipWithError("commit failed");
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        std::error_code ec;
        const auto wal = fs::file_size(store->filePath().string() + "-wal", ec);
        state.counters["wal_MiB"] = ec ? 0 : double(wal) / (1 << 20);
        std::sort(micros.begin(), micros.end());
        auto at = [&](double q) { return micros[std::size_t(q * (micros.size() - 1))]; };
        state.counters["p50_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["p99.9_us"] = at(0.999);
        state.counters["max_us"] = micros.back();
        state.counters["over_1ms"] =
            double(std::count_if(micros.begin(), micros.end(), [](double m) { return m > 1000; }));
    }
}
BENCHMARK(BM_FrameCommitTail)
    ->ArgName("gap_us")
    ->Arg(0)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_FrameCommitNothingChanged(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(store->commitFrame());
}
BENCHMARK(BM_FrameCommitNothingChanged);

}  // namespace
