#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <stdexcept>

#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsSchema.h"
#include "platform/services/Log.h"

namespace platform {

namespace {

void rejectNaN(const PrefValue& v) {
    if (const float* f = std::get_if<float>(&v); f && std::isnan(*f))
        throw std::invalid_argument("prefs: a NaN cannot be stored");
}

template <typename T>
T typedOr(const PrefsTable& table, std::string_view key, T def) {
    const PrefsTable::Cell* cell = table.find(key);
    if (!cell || !cell->value) return def;
    const T* v = std::get_if<T>(&*cell->value);
    return v ? *v : def;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::openInMemory() {
    sqlite::Db db = sqlite::open(":memory:");
    prefs_schema::createTables(db.get());
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), {}, nullptr));
}

std::unique_ptr<PrefsStore> PrefsStore::openFolder(const std::filesystem::path& dataFolder,
                                                   Log& log) {
    prefs_file::prepareFolder(dataFolder);
    // Held before the file is looked at: two copies must not both move a damaged file aside.
    prefs_file::FolderLock lock = prefs_file::lockFolder(dataFolder, log);
    const std::filesystem::path file = dataFolder / kFileName;
    sqlite::Db db = prefs_file::open(file, log);
    try {
        auto store = std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), file, &log));
        store->lock_ = std::move(lock);
        store->fileId_ = idOf(file);
        return store;
    } catch (const sqlite::Error& e) {
        throw PrefsError("cannot read the preferences file " + prefs_file::quoted(file) + ": " +
                         e.what());
    }
}

PrefsStore::PrefsStore(sqlite::Db db, std::filesystem::path file, Log* log)
    : db_(std::move(db)),
      file_(std::move(file)),
      log_(log),
      begin_(sqlite::prepare(db_.get(), "BEGIN IMMEDIATE")),
      commit_(sqlite::prepare(db_.get(), "COMMIT")),
      game_(db_.get(), prefs_schema::kGameTable),
      settings_(db_.get(), prefs_schema::kSettingsTable) {
    startCheckpointer();
}

void PrefsStore::startCheckpointer() {
    // Only a file in WAL mode has a log to fold (see prefs_file::open).
    if (file_.empty() || sqlite::queryText(db_.get(), "PRAGMA journal_mode") != "wal") return;
    try {
        checkpointer_ = std::make_unique<PrefsCheckpointer>(db_.get(), file_);
    } catch (const sqlite::Error& e) {
        // SQLite then checkpoints inside commits, as it does by default: slower, as safe.
        if (log_)
            log_->error("prefs: cannot start the background checkpoint of " +
                        prefs_file::quoted(file_) + ": " + e.what());
    }
}

std::optional<PrefsStore::FileId> PrefsStore::idOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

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

void PrefsStore::reopen() {
    const std::filesystem::path folder = file_.parent_path();
    // Writes to the old file are over; its checkpoints too.
    checkpointer_.reset();
    prefs_file::prepareFolder(folder);
    // Our own lock on a file still there would refuse us: let it go, then take it anew.
    lock_ = prefs_file::FolderLock();
    lock_ = prefs_file::lockFolder(folder, *log_);
    sqlite::Db db = prefs_file::open(file_, *log_);
    sqlite::Statement begin = sqlite::prepare(db.get(), "BEGIN IMMEDIATE");
    sqlite::Statement commit = sqlite::prepare(db.get(), "COMMIT");
    game_.rewriteTo(db.get(), prefs_schema::kGameTable);
    settings_.rewriteTo(db.get(), prefs_schema::kSettingsTable);
    begin_ = std::move(begin);
    commit_ = std::move(commit);
    db_ = std::move(db);
    fileId_ = idOf(file_);
    startCheckpointer();
}

PrefsStore::~PrefsStore() {
    save();
}

bool PrefsStore::hasKey(std::string_view key) const {
    return game_.find(key) != nullptr;
}

int PrefsStore::getInt(std::string_view key, int def) const {
    return typedOr(game_, key, def);
}

float PrefsStore::getFloat(std::string_view key, float def) const {
    return typedOr(game_, key, def);
}

std::string PrefsStore::getString(std::string_view key, std::string_view def) const {
    const PrefsTable::Cell* cell = game_.find(key);
    if (cell && cell->value)
        if (const std::string* s = std::get_if<std::string>(&*cell->value)) return *s;
    return std::string(def);
}

void PrefsStore::setInt(std::string_view key, int v) {
    game_.set(key, v);
}

void PrefsStore::setFloat(std::string_view key, float v) {
    rejectNaN(v);
    game_.set(key, v);
}

void PrefsStore::setString(std::string_view key, std::string_view v) {
    game_.set(key, std::string(v));
}

void PrefsStore::deleteKey(std::string_view key) {
    game_.erase(key);
}

void PrefsStore::deleteAll() {
    game_.clear();
}

bool PrefsStore::commitFrame() {
    if (!game_.dirty() && !settings_.dirty() &&
        (file_.empty() || std::chrono::steady_clock::now() < nextLook_))
        return true;
    return save();
}

bool PrefsStore::save() {
    if (!keepFile()) return false;
    if (!game_.dirty() && !settings_.dirty()) return true;
    try {
        sqlite::run(begin_.get());
        game_.flush();
        settings_.flush();
        sqlite::run(commit_.get());
    } catch (const sqlite::Error& e) {
        if (!sqlite3_get_autocommit(db_.get()))
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        reportCommitFailure(e.what());
        return false;
    }
    game_.markClean();
    settings_.markClean();
    ++commits_;
    if (commitFailing_ && log_) log_->info("prefs: saving works again");
    commitFailing_ = false;
    return true;
}

void PrefsStore::reportCommitFailure(const std::string& reason) {
    saveFailure_ = "cannot save to " + prefs_file::quoted(file_) + ": " + reason;
    // Once per run of failures: the game retries every frame.
    if (commitFailing_) return;
    commitFailing_ = true;
    if (log_)
        log_->error("prefs: " + saveFailure_ +
                    "; the changes are kept and saving is retried every frame");
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::entries() const {
    std::vector<std::pair<std::string, PrefValue>> out;
    out.reserve(game_.cells().size());
    for (const auto& [key, cell] : game_.cells())
        if (cell.value) out.emplace_back(key, *cell.value);
    return out;
}

std::optional<PrefValue> PrefsStore::setting(std::string_view key) const {
    const PrefsTable::Cell* cell = settings_.find(key);
    if (!cell) return std::nullopt;
    return cell->value;
}

void PrefsStore::setSetting(std::string_view key, const PrefValue& v) {
    rejectNaN(v);
    settings_.set(key, v);
}

}  // namespace platform
