/*
 * Loads one table into a sorted map and gathers later changes in pending_, a second map with the
 * last change for each key. set(), erase() and clear() update both, so the first map shows what
 * the table will hold after the next commit. flush() replays the changes through prepared
 * statements inside the caller's transaction and keeps them; the caller calls markClean() once the
 * commit succeeds, or flushes again after a failure.
 */
#include "platform/prefs/PrefsTable.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/prefs/PrefsSchema.h"

namespace platform {

namespace {

// The text is fetched before its length, so that sqlite3_column_bytes counts the UTF-8 form;
// passing the length keeps NUL bytes inside a text.
std::string columnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)))
                : std::string();
}

// What the game can read back of a stored value; storage classes map one to one.
std::optional<PrefValue> readValue(sqlite3_stmt* stmt, int col) {
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return std::nullopt;
            return PrefValue(static_cast<int>(v));
        }
        // 1e39 exceeds FLT_MAX (about 3.4e38) and comes back empty; an infinity passes and stays
        // infinite.
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(stmt, col);
            // Narrowing a finite double beyond float's range is undefined.
            if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX))
                return std::nullopt;
            return PrefValue(static_cast<float>(v));
        }
        case SQLITE_TEXT:
            return PrefValue(columnText(stmt, col));
        default:
            return std::nullopt;
    }
}

void bindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
    int rc = SQLITE_OK;
    if (const int* i = std::get_if<int>(&value)) {
        rc = sqlite3_bind_int64(stmt, index, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        rc = sqlite3_bind_double(stmt, index, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        // SQLITE_STATIC makes SQLite read the string in place, so it must stay unchanged until the
        // statement has run; pending_ holds it that long.
        rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) throw sqlite::Error(rc, sqlite3_errstr(rc));
}

void bindKey(sqlite3_stmt* stmt, const std::string& key) {
    const int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc != SQLITE_OK) throw sqlite::Error(rc, sqlite3_errstr(rc));
}

}  // namespace

PrefsTable::PrefsTable(sqlite3* db, std::string_view table) {
    sqlite::Statement select = sqlite::prepare(db, prefs_schema::selectAllSql(table));
    while (sqlite::stepRow(select.get())) {
        // A NULL key (possible in a hand-made file) cannot be asked for; it stays in the file.
        if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL) continue;
        cells_.emplace(columnText(select.get(), 0), Cell{readValue(select.get(), 1)});
    }
    prepareWrites(db, table);
}

void PrefsTable::prepareWrites(sqlite3* db, std::string_view table) {
    upsert_ = sqlite::prepare(db, prefs_schema::upsertSql(table));
    delete_ = sqlite::prepare(db, prefs_schema::deleteKeySql(table));
    clear_ = sqlite::prepare(db, prefs_schema::deleteAllSql(table));
}

// Old deletions can be dropped because the pending clear empties the table first. That flag also
// makes dirty() true when cells_ is empty.
void PrefsTable::rewriteTo(sqlite3* db, std::string_view table) {
    prepareWrites(db, table);
    pending_.clear();
    clearPending_ = true;
    for (const auto& [key, cell] : cells_)
        if (cell.value) pending_.emplace(key, *cell.value);
}

const PrefsTable::Cell* PrefsTable::find(std::string_view key) const {
    auto it = cells_.find(key);
    return it == cells_.end() ? nullptr : &it->second;
}

void PrefsTable::set(std::string_view key, PrefValue value) {
    auto cell = cells_.find(key);
    if (cell != cells_.end()) {
        // The type counts too: float 1 over int 1 is a change. An empty cell equals no value, so
        // writing over one is recorded.
        if (cell->second.value == value) return;
        cell->second.value = value;
    } else {
        cells_.emplace(std::string(key), Cell{value});
    }
    auto pending = pending_.find(key);
    if (pending != pending_.end())
        pending->second = std::move(value);
    else
        pending_.emplace(std::string(key), std::move(value));
}

void PrefsTable::erase(std::string_view key) {
    auto cell = cells_.find(key);
    if (cell == cells_.end()) return;
    cells_.erase(cell);
    auto pending = pending_.find(key);
    // A key set and erased in one frame stays in pending_ as a deletion, since the table may hold
    // an older value.
    if (pending != pending_.end())
        pending->second.reset();
    else
        pending_.emplace(std::string(key), std::nullopt);
}

// Earlier changes are dropped, as the clear covers them: set a, clear, set b flushes as delete
// all, then write b. An empty table with nothing pending stays clean and causes no commit.
void PrefsTable::clear() {
    if (cells_.empty() && !dirty()) return;
    cells_.clear();
    pending_.clear();
    clearPending_ = true;
}

void PrefsTable::flush() {
    if (clearPending_) sqlite::run(clear_.get());
    for (const auto& [key, value] : pending_) {
        if (value) {
            bindKey(upsert_.get(), key);
            bindValue(upsert_.get(), 2, *value);
            sqlite::run(upsert_.get());
        } else {
            bindKey(delete_.get(), key);
            sqlite::run(delete_.get());
        }
    }
}

void PrefsTable::markClean() {
    pending_.clear();
    clearPending_ = false;
}

}  // namespace platform
