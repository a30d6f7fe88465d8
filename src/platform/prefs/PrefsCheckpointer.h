#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/prefs/Sqlite.h"

namespace platform {

// Folds the prefs file's write-ahead log back into the file on a thread of its own, so that a
// frame's commit never waits for it. Left to itself SQLite would do that inside a commit every
// thousand pages or so, copying pages and flushing the disk: a stall of many milliseconds in
// the middle of a frame. Here a commit only appends to the log; once the log holds
// `kPagesPerCheckpoint` pages, or some pages have waited `kMostWait`, the thread copies them
// into the file through a connection of its own and flushes both files to the disk (SQLite's
// passive checkpoint, which never blocks the game's commits and is never blocked by them).
class PrefsCheckpointer {
  public:
    static constexpr int kPagesPerCheckpoint = 1000;
    static constexpr auto kMostWait = std::chrono::seconds(2);

    // Watches the commits of `db` (the store's connection) to `file`. Throws sqlite::Error
    // when the second connection cannot be opened.
    PrefsCheckpointer(sqlite3* db, const std::filesystem::path& file);
    // Lets a running checkpoint finish; what is left in the log is folded in when the store's
    // connection closes.
    ~PrefsCheckpointer();
    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

  private:
    static int onCommit(void* self, sqlite3* db, const char* schema, int pagesInLog);
    void run();

    sqlite3* watched_;
    sqlite::Db own_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stop_ = false;
    std::atomic<bool> unfolded_{false};  // commits since the last checkpoint began
    std::atomic<bool> asked_{false};     // a commit woke the thread for this round
    std::thread thread_;                 // last: starts once everything above is ready
};

}  // namespace platform
