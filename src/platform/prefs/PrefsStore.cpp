/*
 * Keeps the game's keys and the services' settings in two in-memory tables and saves both to one
 * SQLite file in a single transaction. Getters and setters touch the tables alone; save(), which
 * commitFrame() calls when needed, writes their pending changes. It first has keepFile() compare
 * the path's device and inode with those noted at opening, and rebuild the file from memory when
 * they differ. An empty file_ marks the in-memory store, which skips file checks and checkpoints.
 */
#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <stdexcept>

#include "platform/prefs/PrefsCheckpointer.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsSchema.h"
#include "platform/prefs/PrefsTable.h"
#include "platform/prefs/Sqlite.h"
#include "platform/services/Log.h"

namespace platform {

namespace {

void rejectNaN(const PrefValue& v) {
    if (const float* f = std::get_if<float>(&v); f && std::isnan(*f))
        throw std::invalid_argument("prefs: a NaN cannot be stored");
}

// T must be exactly one of PrefValue's types. A stored int 3 asked for as a float finds no float
// in the variant and gives def.
template <typename T>
T typedOr(const PrefsTable& table, std::string_view key, T def) {
    const PrefsTable::Cell* cell = table.find(key);
    if (!cell || !cell->value) return def;
    const T* v = std::get_if<T>(&*cell->value);
    return v ? *v : def;
}

}  // namespace

// Member order matters: the statements and tables need db when built and, declared after it, are
// destroyed before it. IMMEDIATE takes the write lock at once, so a busy file fails before a row
// is written.
struct PrefsStore::Storage {
    explicit Storage(sqlite::Db opened)
        : db(std::move(opened)),
          begin(sqlite::prepare(db.get(), "BEGIN IMMEDIATE")),
          commit(sqlite::prepare(db.get(), "COMMIT")),
          game(db.get(), prefs_schema::kGameTable),
          settings(db.get(), prefs_schema::kSettingsTable) {}

    // First, so it is released last, after the file is closed.
    prefs_file::FolderLock lock;
    sqlite::Db db;
    std::unique_ptr<PrefsCheckpointer> checkpointer;  // file stores; goes before db
    sqlite::Statement begin;
    sqlite::Statement commit;
    PrefsTable game;
    PrefsTable settings;
};

// The path is empty and the log null here, so code that an in-memory store can reach must test
// log_ before using it.
std::unique_ptr<PrefsStore> PrefsStore::openInMemory() {
    sqlite::Db db = sqlite::open(":memory:");
    prefs_schema::createTables(db.get());
    return std::unique_ptr<PrefsStore>(
        new PrefsStore(std::make_unique<Storage>(std::move(db)), {}, nullptr));
}

std::unique_ptr<PrefsStore> PrefsStore::openFolder(const std::filesystem::path& dataFolder,
                                                   Log& log) {
    prefs_file::prepareFolder(dataFolder);
    // Held before the file is looked at: two copies must not both move a damaged file aside.
    prefs_file::FolderLock lock = prefs_file::lockFolder(dataFolder, log);
    const std::filesystem::path file = dataFolder / kFileName;
    sqlite::Db db = prefs_file::open(file, log);
    try {
        auto storage = std::make_unique<Storage>(std::move(db));
        // Until this move the local variable owns the lock, so a failure above releases the
        // folder; from here the store holds it.
        storage->lock = std::move(lock);
        auto store = std::unique_ptr<PrefsStore>(new PrefsStore(std::move(storage), file, &log));
        // Noted after opening, since open() may have moved a damaged file aside and put a new one,
        // with another inode, at the path.
        store->fileId_ = idOf(file);
        return store;
    } catch (const sqlite::Error& e) {
        throw PrefsError("cannot read the preferences file " + prefs_file::quoted(file) + ": " +
                         e.what());
    }
}

PrefsStore::PrefsStore(std::unique_ptr<Storage> storage, std::filesystem::path file, Log* log)
    : storage_(std::move(storage)), file_(std::move(file)), log_(log) {
    startCheckpointer();
}

void PrefsStore::startCheckpointer() {
    // Only a file in WAL mode has a log to fold (see prefs_file::open).
    if (file_.empty() || sqlite::queryText(storage_->db.get(), "PRAGMA journal_mode") != "wal")
        return;
    try {
        storage_->checkpointer = std::make_unique<PrefsCheckpointer>(storage_->db.get(), file_);
    } catch (const sqlite::Error& e) {
        // SQLite then checkpoints inside commits, as it does by default: slower, as safe.
        if (log_)
            log_->error("prefs: cannot start the background checkpoint of " +
                        prefs_file::quoted(file_) + ": " + e.what());
    }
}

// lstat does not follow a symbolic link, so a link at the path gives nothing, as do a missing file
// and a folder. While the store holds the old file open its inode cannot be reused, so a
// replacement compares unequal.
std::optional<PrefsStore::FileId> PrefsStore::idOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// With the file found lost at second 10 and no new one possible, saves before second 12 return
// false without touching the disk.
bool PrefsStore::keepFile() {
    if (file_.empty()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (fileLost_ && now < nextLook_) return false;  // the next try is not due yet
    nextLook_ = now + kLookEvery;
    if (!fileLost_ && fileId_ && idOf(file_) == fileId_) return true;
    if (!fileLost_ && log_)
        log_->error("prefs: " + prefs_file::quoted(file_) +
                    " is no longer the file the game saves to (deleted, moved or replaced "
                    "while the game ran); saving the whole state to a new one there");
    fileLost_ = true;
    try {
        reopen();
    } catch (const std::exception& e) {
        reportCommitFailure(std::string("the file was taken away and no new one can be made (") +
                            e.what() + ")");
        return false;
    }
    fileLost_ = false;
    if (log_) log_->info("prefs: " + prefs_file::quoted(file_) + " made anew");
    return true;
}

// Lets the old connection go only after the new one and its statements are ready. Both tables come
// out with a clear and their values pending, so a sound prefs file found at the path has its rows
// replaced, not merged.
void PrefsStore::reopen() {
    const std::filesystem::path folder = file_.parent_path();
    // Writes to the old file are over; its checkpoints too.
    storage_->checkpointer.reset();
    prefs_file::prepareFolder(folder);
    // Our own lock on a file still there would refuse us: let it go, then take it anew.
    storage_->lock = prefs_file::FolderLock();
    storage_->lock = prefs_file::lockFolder(folder, *log_);
    sqlite::Db db = prefs_file::open(file_, *log_);
    sqlite::Statement begin = sqlite::prepare(db.get(), "BEGIN IMMEDIATE");
    sqlite::Statement commit = sqlite::prepare(db.get(), "COMMIT");
    storage_->game.rewriteTo(db.get(), prefs_schema::kGameTable);
    storage_->settings.rewriteTo(db.get(), prefs_schema::kSettingsTable);
    // The old statements go before the old connection they belong to, which is replaced last.
    storage_->begin = std::move(begin);
    storage_->commit = std::move(commit);
    storage_->db = std::move(db);
    fileId_ = idOf(file_);
    startCheckpointer();
}

PrefsStore::~PrefsStore() {
    save();
}

bool PrefsStore::hasKey(std::string_view key) const {
    return storage_->game.find(key) != nullptr;
}

int PrefsStore::getInt(std::string_view key, int def) const {
    return typedOr(storage_->game, key, def);
}

float PrefsStore::getFloat(std::string_view key, float def) const {
    return typedOr(storage_->game, key, def);
}

std::string PrefsStore::getString(std::string_view key, std::string_view def) const {
    const PrefsTable::Cell* cell = storage_->game.find(key);
    if (cell && cell->value)
        if (const std::string* s = std::get_if<std::string>(&*cell->value)) return *s;
    return std::string(def);
}

void PrefsStore::setInt(std::string_view key, int v) {
    storage_->game.set(key, v);
}

void PrefsStore::setFloat(std::string_view key, float v) {
    rejectNaN(v);
    storage_->game.set(key, v);
}

void PrefsStore::setString(std::string_view key, std::string_view v) {
    storage_->game.set(key, std::string(v));
}

void PrefsStore::deleteKey(std::string_view key) {
    storage_->game.erase(key);
}

void PrefsStore::deleteAll() {
    storage_->game.clear();
}

// An idle file store still goes through save() once nextLook_ has passed: at 60 frames a second,
// about one frame in 120 checks the file.
bool PrefsStore::commitFrame() {
    if (!storage_->game.dirty() && !storage_->settings.dirty() &&
        (file_.empty() || std::chrono::steady_clock::now() < nextLook_))
        return true;
    return save();
}

bool PrefsStore::save() {
    // Must come before the dirty test: remaking the file marks both tables dirty, even with no
    // keys, so the transaction below fills it.
    if (!keepFile()) return false;
    if (!storage_->game.dirty() && !storage_->settings.dirty()) return true;
    try {
        sqlite::run(storage_->begin.get());
        storage_->game.flush();
        storage_->settings.flush();
        sqlite::run(storage_->commit.get());
    } catch (const sqlite::Error& e) {
        // Some errors, such as a full disk, can make SQLite roll back by itself, and a failed
        // BEGIN opens nothing; autocommit is off while a transaction is open.
        if (!sqlite3_get_autocommit(storage_->db.get()))
            sqlite3_exec(storage_->db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        reportCommitFailure(e.what());
        return false;
    }
    // Done after the commit and not in flush(), so a failure above loses no pending change.
    storage_->game.markClean();
    storage_->settings.markClean();
    ++commits_;
    if (commitFailing_ && log_) log_->info("prefs: saving works again");
    commitFailing_ = false;
    return true;
}

// saveFailure_ follows the latest reason, while the log gets the first; a successful commit in
// save() arms the log line again.
void PrefsStore::reportCommitFailure(const std::string& reason) {
    saveFailure_ = "cannot save to " + prefs_file::quoted(file_) + ": " + reason;
    // Once per run of failures: the game retries every frame.
    if (commitFailing_) return;
    commitFailing_ = true;
    if (log_)
        log_->error("prefs: " + saveFailure_ +
                    "; the changes are kept and saving is retried every frame");
}

// Keys whose value the game cannot hold are left out, so this can list fewer keys than hasKey()
// confirms.
std::vector<std::pair<std::string, PrefValue>> PrefsStore::entries() const {
    std::vector<std::pair<std::string, PrefValue>> out;
    out.reserve(storage_->game.cells().size());
    for (const auto& [key, cell] : storage_->game.cells())
        if (cell.value) out.emplace_back(key, *cell.value);
    return out;
}

std::optional<PrefValue> PrefsStore::setting(std::string_view key) const {
    const PrefsTable::Cell* cell = storage_->settings.find(key);
    if (!cell) return std::nullopt;
    return cell->value;
}

void PrefsStore::setSetting(std::string_view key, const PrefValue& v) {
    rejectNaN(v);
    storage_->settings.set(key, v);
}

}  // namespace platform
