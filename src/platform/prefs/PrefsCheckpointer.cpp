#include "platform/prefs/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <utility>

namespace platform {
namespace {

// A connection that has read the file, so it knows the file is in WAL mode (a fresh one does
// not, and its checkpoints would do nothing).
sqlite::Db openWal(const std::filesystem::path& file) {
    sqlite::Db db = sqlite::open(file.string());
    const std::string mode = sqlite::queryText(db.get(), "PRAGMA journal_mode");
    if (mode != "wal") throw sqlite::Error(SQLITE_ERROR, "the file is not in WAL mode but " + mode);
    return db;
}

}  // namespace

PrefsCheckpointer::PrefsCheckpointer(sqlite3* db, const std::filesystem::path& file)
    : watched_(db), own_(openWal(file)), thread_([this] { run(); }) {
    // Replaces SQLite's own checkpoint after commits (wal_autocheckpoint is this same hook).
    sqlite3_wal_hook(watched_, &PrefsCheckpointer::onCommit, this);
}

PrefsCheckpointer::~PrefsCheckpointer() {
    sqlite3_wal_hook(watched_, nullptr, nullptr);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

int PrefsCheckpointer::onCommit(void* self, sqlite3*, const char*, int pagesInLog) {
    auto& c = *static_cast<PrefsCheckpointer*>(self);
    c.unfolded_.store(true, std::memory_order_relaxed);
    // One wake-up per round: the log stays long until a checkpoint has caught up with it.
    if (pagesInLog < kPagesPerCheckpoint || c.asked_.exchange(true)) return SQLITE_OK;
    {
        std::lock_guard<std::mutex> lock(c.mutex_);
        c.due_ = true;
    }
    c.wake_.notify_one();
    return SQLITE_OK;
}

void PrefsCheckpointer::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, kMostWait, [&] { return due_ || stop_; });
        if (stop_) return;
        const bool due = std::exchange(due_, false);
        if (!due && !unfolded_.load(std::memory_order_relaxed)) continue;
        unfolded_.store(false, std::memory_order_relaxed);
        asked_.store(false);
        lock.unlock();
        // A failure (busy, disk full) leaves the log as it is: the next round tries again.
        sqlite3_wal_checkpoint_v2(own_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

}  // namespace platform
