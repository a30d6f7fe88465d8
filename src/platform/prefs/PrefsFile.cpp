#include "platform/prefs/PrefsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

#include "platform/prefs/PrefsError.h"
#include "platform/prefs/PrefsSchema.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"

namespace platform::prefs_file {

namespace fs = std::filesystem;

namespace {

// Sidecars SQLite keeps next to a database; they belong to it and move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};
constexpr int kBusyTimeoutMs = 250;

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    return fs::path(p.string() + std::string(suffix));
}

bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool isDamage(const sqlite::Error& e) {
    return e.primaryCode() == SQLITE_NOTADB || e.primaryCode() == SQLITE_CORRUPT;
}

void setCheckpointOnClose(sqlite3* db, bool on) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

// The problem found in an existing file, or nothing when it is sound; the connection stays
// read-only in effect until the file has passed.
std::optional<std::string> findDamage(sqlite3* db) {
    try {
        const std::string check = sqlite::queryText(db, "PRAGMA integrity_check(1)");
        if (check != "ok") {
            std::string oneLine = check;
            for (char& c : oneLine)
                if (c == '\n') c = ' ';
            return "integrity check: " + oneLine;
        }
        if (auto problem = prefs_schema::findShapeProblem(db)) return problem;
        prefs_schema::prepareEveryStatement(db);
        return std::nullopt;
    } catch (const sqlite::Error& e) {
        // The store's own fixed statements fail this way only through the file's schema (an
        // unknown function, collation or module); it would fail again on every start.
        if (e.primaryCode() != SQLITE_ERROR) throw;
        return std::string("a schema this game cannot use: ") + e.what();
    }
}

// SQLite would block on a pipe and fail obscurely on a folder; neither is ever opened.
void refuseNonRegular(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path p = withSuffix(file, suffix);
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(p, ec);
        if (!fs::exists(status) || fs::is_regular_file(status)) continue;
        // A link in the data folder is never followed: it could point anywhere.
        const std::string what = fs::is_symlink(status)
                                     ? std::string("a link, which the game does not follow")
                                     : describeFileType(status.type()) + ", not a file";
        throw PrefsError("cannot open the preferences file " + quoted(file) + ": " +
                         (*suffix ? quoted(p) + " is " : std::string("it is ")) + what);
    }
}

void makeReady(sqlite3* db) {
    // WAL with NORMAL: a commit is in the OS's hands once COMMIT returns, which a killed
    // process cannot undo. Where WAL is not available, a rollback journal with FULL.
    if (sqlite::queryText(db, "PRAGMA journal_mode=WAL") == "wal") {
        sqlite::exec(db, "PRAGMA synchronous=NORMAL");
    } else {
        sqlite::exec(db, "PRAGMA journal_mode=DELETE");
        sqlite::exec(db, "PRAGMA synchronous=FULL");
    }
    prefs_schema::createTables(db);
}

// Checked before SQLite opens the file: on a file that is not a database, SQLite could still
// act on a -journal next to it (roll it back, delete it) before it sees the bad header.
std::optional<std::string> findBadHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;  // missing: a fresh file; unreadable: SQLite says why
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return std::nullopt;  // empty: SQLite takes it as a new database
    static constexpr char kMagic[16] = "SQLite format 3";
    if (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
        std::memcmp(header, kMagic, sizeof header) != 0)
        return "not an SQLite database";
    return std::nullopt;
}

// Opens and checks the file; `damage` says why when it should be moved aside.
sqlite::Db tryOpen(const fs::path& file, std::optional<std::string>& damage) {
    damage = findBadHeader(file);
    if (damage) return {};
    try {
        sqlite::Db db = sqlite::open(file.string());
        // Until the file has passed, closing must not fold a -wal into a file we move aside.
        setCheckpointOnClose(db.get(), false);
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        if (sqlite3_db_readonly(db.get(), "main") == 1)
            throw PrefsError("cannot write the preferences file " + quoted(file) +
                             ": it is read-only");
        damage = findDamage(db.get());
        if (damage) return {};
        makeReady(db.get());
        setCheckpointOnClose(db.get(), true);
        return db;
    } catch (const sqlite::Error& e) {
        if (!isDamage(e))
            throw PrefsError("cannot open the preferences file " + quoted(file) + ": " + e.what());
        damage = e.what();
        return {};
    }
}

void moveOrThrow(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        throw PrefsError("cannot move the damaged preferences file " + quoted(from) + " to " +
                         quoted(to) + ": " + ec.message());
}

fs::path moveAside(const fs::path& file) {
    const fs::path aside = asideName(file, timeStamp());
    moveOrThrow(file, aside);
    // A -wal left behind would be replayed into the fresh file.
    for (const char* suffix : kSidecars)
        if (taken(withSuffix(file, suffix)))
            moveOrThrow(withSuffix(file, suffix), withSuffix(aside, suffix));
    return aside;
}

}  // namespace

std::string quoted(const fs::path& p) {
    // Appending, not `"\"" + ...`: GCC 12 reports a false -Wrestrict on that form.
    std::string out;
    out.append(1, '"').append(p.string()).append(1, '"');
    return out;
}

void prepareFolder(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status))
        throw PrefsError("the data folder " + quoted(folder) +
                         " is not a folder: something else has that name");
    fs::create_directories(folder, ec);
    if (ec)
        throw PrefsError("cannot create the data folder " + quoted(folder) + ": " + ec.message());

    const fs::path probe = folder / (".prefs-write-test-" + std::to_string(::getpid()));
    // Created afresh, never through whatever already has the name: a link planted there must
    // not lead the test into truncating its target. A leftover of a killed run is removed.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(probe.c_str(), kFlags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(probe.c_str()) == 0)
        fd = ::open(probe.c_str(), kFlags, 0600);
    if (fd < 0)
        throw PrefsError("cannot write in the data folder " + quoted(folder) + ": " +
                         std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock lockFolder(const fs::path& folder, Log& log) {
    const fs::path file = folder / FolderLock::kFileName;
    // O_NONBLOCK: a pipe put in its place must not hold the start up.
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        throw PrefsError("cannot lock the data folder " + quoted(folder) + ": " + quoted(file) +
                         ": " + std::strerror(errno));
    FolderLock lock(fd);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode))
        throw PrefsError("cannot lock the data folder " + quoted(folder) + ": " + quoted(file) +
                         " is not a regular file");
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno == EWOULDBLOCK)
        throw PrefsError("the data folder " + quoted(folder) +
                         " is in use by another copy of the game; end that one first");
    log.error("prefs: cannot lock " + quoted(file) + " (" + std::strerror(errno) +
              "); a second copy of the game on this folder would go unnoticed");
    return lock;
}

sqlite::Db open(const fs::path& file, Log& log) {
    refuseNonRegular(file);
    std::optional<std::string> damage;
    sqlite::Db db = tryOpen(file, damage);
    if (!damage) return db;

    const fs::path aside = moveAside(file);
    log.error("prefs: " + quoted(file) + " is damaged (" + *damage + "); moved it to " +
              quoted(aside) + " and started with empty preferences");
    db = tryOpen(file, damage);
    if (damage)
        throw PrefsError("cannot start a fresh preferences file " + quoted(file) + ": " + *damage);
    return db;
}

fs::path asideName(const fs::path& file, std::string_view stamp) {
    const std::string base = file.string() + ".corrupt-" + std::string(stamp);
    auto free = [](const fs::path& p) {
        if (taken(p)) return false;
        for (const char* suffix : kSidecars)
            if (taken(withSuffix(p, suffix))) return false;
        return true;
    };
    fs::path candidate = base;
    for (int n = 2; !free(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace platform::prefs_file
