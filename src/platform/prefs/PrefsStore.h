#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/prefs/PrefValue.h"
#include "platform/prefs/PrefsError.h"

namespace platform {

class Log;

// The game's persistent preferences: one SQLite file, `prefs.sqlite`, in the persistent data
// folder, with two tables of the same shape, `(key TEXT PRIMARY KEY, value NOT NULL)`:
//   prefs     the game's keys
//   settings  the services' own settings (the haptics switch); "delete everything" keeps them
// Values keep their SQLite storage class (INTEGER, REAL, TEXT), so the sqlite3 tool reads a save.
//
// Reads see every write at once: both tables are mirrored in memory, so a read costs a map
// lookup and never touches SQLite. Writes are collected and commit together, in one
// transaction, at commitFrame() (the end of every frame) and at save().
//
// Durability. The file runs in WAL mode with synchronous=NORMAL: a commit appends the frame's
// writes to the write-ahead log and returns once they are in the operating system's hands,
// without waiting for the disk. So a process killed at any moment (kill -9, a crash) keeps
// every frame committed before it and loses at most the frame in progress, never part of one.
// The log is copied back into the file and both are flushed to the disk on a thread of its own
// (PrefsCheckpointer: every 1,000 pages, or 2 s after a commit), never inside a frame's commit,
// so a commit costs tens of microseconds and does not stall. A power cut or a crash of the
// operating system can lose the frames committed since the last flush (a few seconds at
// most), never part of a frame, and leaves the file sound.
//
// Typed reads give the default when the key is missing, and also when its value has another
// type than the one asked for (an integer read of a float, of a text, ...): no conversion. A
// value the game cannot hold (a blob, or an integer outside 32 bits, written by hand into the
// file) counts as present for hasKey() and reads as the default; it is left in the file.
//
// A failed commit (disk full) is logged once, keeps the writes pending and is retried at the
// next commit; the game goes on. A file taken away while the game runs (deleted with its
// folder, or moved and something else put in its place) is noticed at the next commit, or
// within kLookEvery when nothing is written: the store says so, makes a fresh file at the path
// and writes its whole state there; where that is impossible (a folder in its place) saving
// fails as above and is retried every kLookEvery. Main thread only.
class PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";
    static constexpr auto kLookEvery = std::chrono::seconds(2);

    // A private in-memory database: the same code, for tests.
    static std::unique_ptr<PrefsStore> openInMemory();
    // Creates the folder if needed, locks it for this copy of the game (`prefs.lock`, held
    // while the store lives) and opens `prefs.sqlite` in it. A file that is not a database, is
    // damaged or has a schema the store cannot use is moved aside to
    // `prefs.sqlite.corrupt-<YYYYMMDD-HHMMSS>` (with its -wal/-shm/-journal files), one log line
    // names both paths, and the store starts empty. Throws PrefsError when the folder cannot be
    // created or written, another copy of the game holds it, or the file or a sidecar is not a
    // regular file.
    static std::unique_ptr<PrefsStore> openFolder(const std::filesystem::path& dataFolder,
                                                  Log& log);

    ~PrefsStore();  // commits pending writes
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool hasKey(std::string_view key) const;
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;

    void setInt(std::string_view key, int v);
    // SQLite has no REAL NaN (it would store NULL): a NaN throws std::invalid_argument and
    // changes nothing.
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);

    void deleteKey(std::string_view key);
    // Every key of the game's table; the settings stay.
    void deleteAll();

    // Commits the pending writes now. True when everything written is in the file.
    bool save();
    // True from a failed commit until one succeeds: what was written since is not in the file.
    bool savingFails() const { return commitFailing_; }
    // Why the last commit failed, naming the file ("cannot save to ...: disk is full").
    const std::string& saveFailure() const { return saveFailure_; }
    // End of frame: commits if anything changed; a lookup of two flags when nothing did.
    bool commitFrame();
    // How many commits have written something since the store opened: a front end that must
    // copy the file on (the browser's IndexedDB) does so when this moves.
    std::uint64_t commits() const { return commits_; }

    // The game's keys and values, sorted by key (byte order), for the state dump.
    std::vector<std::pair<std::string, PrefValue>> entries() const;

    std::optional<PrefValue> setting(std::string_view key) const;
    // Written with the frame's commit. A float NaN throws std::invalid_argument.
    void setSetting(std::string_view key, const PrefValue& v);

    // The file, empty for an in-memory store.
    std::filesystem::path filePath() const { return file_; }

  private:
    // Which file a path names: device and inode.
    struct FileId {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const FileId&) const = default;
    };
    static std::optional<FileId> idOf(const std::filesystem::path& file);

    // The SQLite side (the file's lock, the connection, the mirrored tables), kept out of this
    // header: every file that reaches the runtime includes it.
    struct Storage;

    PrefsStore(std::unique_ptr<Storage> storage, std::filesystem::path file, Log* log);
    void reportCommitFailure(const std::string& reason);
    // True when the path holds the file this store writes, or a fresh one the store just made
    // there with everything pending.
    bool keepFile();
    void reopen();
    void startCheckpointer();

    std::unique_ptr<Storage> storage_;
    std::filesystem::path file_;
    Log* log_;
    std::optional<FileId> fileId_;
    bool fileLost_ = false;
    std::chrono::steady_clock::time_point nextLook_{};
    bool commitFailing_ = false;
    std::uint64_t commits_ = 0;
    std::string saveFailure_;
};

}  // namespace platform
