/*
 * Builds the SQL text for the two preference tables and checks whether an existing database can
 * work with it. The shape check returns a mismatch as a sentence for the caller to use, while
 * failures of SQLite itself are thrown as sqlite::Error. Both the shape check and the trial
 * preparation skip a missing table, so they can run before createTables as well as after it.
 */
#include "platform/prefs/PrefsSchema.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/prefs/Sqlite.h"

namespace platform::prefs_schema {

namespace {

struct Column {
    std::string name;
    std::string type;
    bool notNull;
    int primaryKey;
};

std::vector<Column> columnsOf(sqlite3* db, const std::string& table) {
    sqlite::Statement info = sqlite::prepare(db, "PRAGMA table_info(" + table + ")");
    std::vector<Column> columns;
    while (sqlite::stepRow(info.get())) {
        auto text = [&](int col) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), col));
            return std::string(t ? t : "");
        };
        columns.push_back({text(1), text(2), sqlite3_column_int(info.get(), 3) != 0,
                           sqlite3_column_int(info.get(), 5)});
    }
    return columns;
}

// "table", "view", "index", "trigger", or "" when nothing has that name.
std::string schemaType(sqlite3* db, const std::string& name) {
    // SQLite matches table names without regard to case, so a table called "Prefs" must be found
    // here too: CREATE TABLE IF NOT EXISTS would take it for the existing one.
    sqlite::Statement stmt =
        sqlite::prepare(db, "SELECT type FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
    sqlite3_bind_text(stmt.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (!sqlite::stepRow(stmt.get())) return {};
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    return type ? type : "";
}

bool sameName(const std::string& a, const char* b) {
    return sqlite3_stricmp(a.c_str(), b) == 0;
}

std::optional<std::string> problemWith(sqlite3* db, const std::string& table) {
    const std::string type = schemaType(db, table);
    if (type.empty()) return std::nullopt;
    if (type != "table") {
        // Position 0 means the word starts with a vowel: "index" gives "an index", while "trigger"
        // has its first vowel at 2 and gives "a trigger".
        const bool vowel = type.find_first_of("aeiou") == 0;
        return table + " is " + (vowel ? "an " : "a ") + type + ", not a table";
    }
    const std::vector<Column> columns = columnsOf(db, table);
    const std::string bad = "table " + table + " has the wrong shape";
    if (columns.size() != 2) return bad + " (" + std::to_string(columns.size()) + " columns)";
    const Column& key = columns[0];
    const Column& value = columns[1];
    // A composite key (key, value) also has key at position 1 and passes here; the check below
    // catches it, because value then has position 2.
    if (!sameName(key.name, "key") || !sameName(key.type, "TEXT") || key.primaryKey != 1)
        return bad + " (no key TEXT PRIMARY KEY column)";
    // A declared type would give the column an affinity that converts the values.
    if (!sameName(value.name, "value") || !value.type.empty() || !value.notNull ||
        value.primaryKey != 0)
        return bad + " (no untyped value NOT NULL column)";
    return std::nullopt;
}

}  // namespace

void createTables(sqlite3* db) {
    // An existing table is left as it is, whatever its shape, so this cannot stand in for
    // findShapeProblem.
    for (const char* table : {kGameTable, kSettingsTable}) {
        const std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + table +
                                "(key TEXT PRIMARY KEY, value NOT NULL)";
        sqlite::exec(db, sql.c_str());
    }
}

std::optional<std::string> findShapeProblem(sqlite3* db) {
    for (const char* table : {kGameTable, kSettingsTable})
        if (auto problem = problemWith(db, table)) return problem;
    return std::nullopt;
}

std::string selectAllSql(std::string_view table) {
    return "SELECT key, value FROM " + std::string(table);
}

std::string upsertSql(std::string_view table) {
    // "excluded" is the row the INSERT tried to add. ON CONFLICT(key) needs the uniqueness that
    // PRIMARY KEY gives; without it the statement does not prepare.
    return "INSERT INTO " + std::string(table) +
           "(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
}

std::string deleteKeySql(std::string_view table) {
    return "DELETE FROM " + std::string(table) + " WHERE key = ?1";
}

std::string deleteAllSql(std::string_view table) {
    return "DELETE FROM " + std::string(table);
}

void prepareEveryStatement(sqlite3* db) {
    for (const char* table : {kGameTable, kSettingsTable}) {
        if (schemaType(db, table).empty()) continue;
        // Each prepared statement is dropped at once, which finalizes it; only a thrown error
        // matters.
        for (const std::string& sql :
             {selectAllSql(table), upsertSql(table), deleteKeySql(table), deleteAllSql(table)})
            sqlite::prepare(db, sql);
    }
}

}  // namespace platform::prefs_schema
