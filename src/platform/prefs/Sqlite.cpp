/*
 * Wraps the SQLite C calls so that handles are released by their owners and failures become Error
 * exceptions. A connection comes from open(), statements from prepare(); run() executes a write
 * and leaves the statement ready for new bindings, while stepRow() walks through the rows of a
 * query.
 */
#include "platform/prefs/Sqlite.h"

#include <sqlite3.h>

namespace platform::sqlite {

namespace {

// The connection's message describes its latest failed call, so this must be called before any
// other use of db.
[[noreturn]] void fail(sqlite3* db, int code) {
    throw Error(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

}  // namespace

void CloseDb::operator()(sqlite3* db) const {
    // With statements still unfinalized, close_v2 postpones the real close until the last of them
    // is gone.
    sqlite3_close_v2(db);
}

void FinalizeStatement::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

Db open(const std::string& path) {
    sqlite3* raw = nullptr;
    // NOMUTEX leaves out the connection's own lock, so two threads must not use one connection at
    // the same time.
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a handle even when opening fails. Owning it before the check gets
    // it closed, after fail() has copied its message.
    Db db(raw);
    if (rc != SQLITE_OK) fail(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

void exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(db, rc);
}

Statement prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed along, so the view need not end in a zero byte.
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) fail(db, rc);
    return stmt;
}

void run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // The message is copied first, because the reset and later calls can change it.
        Error error(rc, sqlite3_errmsg(sqlite3_db_handle(stmt)));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        throw error;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

bool stepRow(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(sqlite3_db_handle(stmt), rc);
}

std::string queryText(sqlite3* db, const char* sql) {
    Statement stmt = prepare(db, sql);
    if (!stepRow(stmt.get())) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 0)))
                : std::string();
}

}  // namespace platform::sqlite
